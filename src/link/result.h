#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace varnel {

// Why an operation failed, in words for the operator: what could not be done
// and the system's reason.
struct Failure {
    std::string reason;
};

// The outcome of an operation that can fail for a reason worth telling: a
// value, or the Failure. The device commands and the transport keep their own
// results (ExchangeResult and the transfer codes); this is for everything
// else that can fail.
template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : outcome_(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    T& operator*() { return std::get<0>(outcome_); }
    const T& operator*() const { return std::get<0>(outcome_); }
    T* operator->() { return &std::get<0>(outcome_); }
    const T* operator->() const { return &std::get<0>(outcome_); }

    // Why it failed; only when !Ok().
    const std::string& Reason() const { return std::get<1>(outcome_).reason; }

private:
    std::variant<T, Failure> outcome_;
};

// The outcome of an operation that yields nothing but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool Ok() const { return !failure_; }
    explicit operator bool() const { return Ok(); }

    // Why it failed; only when !Ok().
    const std::string& Reason() const { return failure_.value().reason; }

private:
    std::optional<Failure> failure_;
};

}  // namespace varnel
