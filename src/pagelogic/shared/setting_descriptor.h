#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/device_commands.h"
#include "link/device_link.h"

namespace varnel {

// Whether a control writes the record before or after it sends its command.
// The difference shows when the box answers with other values than those
// sent: whatever comes last stays in the status block.
enum class SendOrder { RecordFirst, SendFirst };

// One setting that a page control changes: the record field it writes into
// both blocks and the single-parameter command that sends it in "Auto Apply".
template <typename State>
struct SettingDescriptor {
    using Settings = decltype(State::status);

    const char* name;  // as the command-line tool names it
    std::uint8_t Settings::*field;
    SendOrder order;
    // Sends a position; nothing when the position has no device code and is
    // therefore only stored.
    std::optional<ExchangeResult> (*send)(DeviceLink& link, std::uint8_t position);
    // The list texts by position, as the page shows them; null for the
    // margins, which take 0..100.
    std::vector<std::string> (*items)(const State& state);
};

inline constexpr std::uint8_t kMarginMax = 100;

// The `send` of a control whose position goes out as it is, with `Code`.
template <ExchangeResult (*SetParameter)(DeviceLink&, std::uint8_t, std::uint8_t), std::uint8_t Code>
std::optional<ExchangeResult> SendPosition(DeviceLink& link, std::uint8_t position)
{
    return SetParameter(link, position, Code);
}

// The `items` of a list whose texts do not depend on the record.
template <typename State, std::vector<std::string> (*Items)()>
std::vector<std::string> FixedItems(const State& /*state*/)
{
    return Items();
}

// A page control's change: the position goes into both blocks and, in
// "Auto Apply" only, to the box. Returns how the exchange went, if one ran.
template <typename State>
[[nodiscard]] std::optional<ExchangeResult> ChangeSetting(DeviceLink& link, State& state,
                                                          const SettingDescriptor<State>& control,
                                                          std::uint8_t position)
{
    const bool sendNow = state.manualApply == 0;
    std::optional<ExchangeResult> result;
    if (control.order == SendOrder::SendFirst && sendNow) {
        result = control.send(link, position);
    }
    state.status.*control.field = position;
    state.pending.*control.field = position;
    if (control.order == SendOrder::RecordFirst && sendNow) {
        result = control.send(link, position);
    }
    return result;
}

}  // namespace varnel
