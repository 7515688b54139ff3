#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnel {

// Diagnostic lines in printf form. They report what happened on the link and
// never decide anything. By default they go to standard output; a front end
// can send them elsewhere or switch them off, and tests capture them.
class Trace {
public:
    using Sink = std::function<void(std::string_view)>;

    // Lines go to standard output.
    Trace();
    // Lines go to `sink`; an empty sink discards them.
    explicit Trace(Sink sink);

    static Trace Silent();

    void operator()(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    Sink sink_;
};

// Collects traced text, for tests and for front ends that show it later.
class TraceRecorder {
public:
    Trace MakeTrace();
    const std::string& Text() const { return text_; }
    // Forgets the text and the memory it took.
    void Clear() { std::string().swap(text_); }

private:
    std::string text_;
};

}  // namespace varnel
