#pragma once

#include <chrono>
#include <string>

#include "link/device_commands.h"
#include "link/device_link.h"
#include "link/text_codec.h"

namespace varnel {

// The name written to test a box: the first character '!' becomes '@', any
// other first character becomes '!', and an empty name becomes "abc".
std::u16string MakeProbeName(const std::u16string& name);

// clang-format 14 would misplace the brace after the attribute.
// clang-format off
enum class [[nodiscard]] PcControlResult {
    TakesCommands,      // the probe name read back
    IgnoresWrites,      // the box answered, but its name did not change
    NoAnswer,           // a status query got no proper answer
    NameNotRestorable,  // the box's name could not be written back whole, so it was not probed
};
// clang-format on

struct [[nodiscard]] PcControlCheck {
    PcControlResult result;
    // How the last status query ended: why there was no answer, for NoAnswer.
    ExchangeResult lastQuery;
};

inline constexpr std::chrono::milliseconds kProbeNamePause{50};

// Whether the name the last status reply in `link.reply` carried can be
// written back exactly as the box holds it: the reply held it whole (its
// closing '#' is there, not cut by the family's read limit or the end of the
// reply) and a name command carries all of it.
bool NameIsRestorable(const DeviceLink& link, const std::u16string& name);

// A box takes commands from the computer only while its DIP switches are set
// to PC control; status queries are answered either way. The check queries
// the status, writes a probe name, queries again and compares the name read
// back with the probe as it was sent. When the box took the probe, its own
// name is written back. `Family` is Kv4410Family or Kv5820Family.
//
// Guards keep the box's name: when the first query gets no answer the real
// name is unknown, and when the name cannot be written back whole (too long
// for a name command, or cut in the reply), nothing is written; when the
// probe went out but the second query got no answer, the box may hold the
// probe, so its name is written back as well.
template <typename Family>
PcControlCheck CheckPcControl(DeviceLink& link)
{
    const auto traceName = [&link](const char* what, const std::u16string& name) {
        if (Family::kTracesProbeNames) {
            link.trace("%s name %s \n", what, ToUtf8(name).c_str());
        }
    };
    const ExchangeResult first = Family::Query(link);
    if (first != ExchangeResult::Answered) {
        return {PcControlResult::NoAnswer, first};
    }
    std::u16string& name = Family::StateOf(link).customName;
    const std::u16string keptName = name;
    traceName("kept", keptName);
    if (!NameIsRestorable(link, keptName)) {
        link.trace("name not probed: it cannot be written back whole \n");
        return {PcControlResult::NameNotRestorable, first};
    }
    link.pause(kProbeNamePause);

    name = MakeProbeName(name);
    traceName("probe", name);
    link.pause(kProbeNamePause);
    const std::u16string probeSent = NameAsSent(name);

    // The query that follows tells whether the name went in.
    static_cast<void>(Family::SendName(link));
    const ExchangeResult second = Family::Query(link);
    const bool answered = second == ExchangeResult::Answered;
    traceName("read back", name);
    const bool tookProbe = answered && name == probeSent;
    if (tookProbe || !answered) {
        if (tookProbe) {
            link.pause(kProbeNamePause);
        }
        name = keptName;
        traceName("restored", name);
        static_cast<void>(Family::SendName(link));
    }
    if (!answered) {
        return {PcControlResult::NoAnswer, second};
    }
    return {tookProbe ? PcControlResult::TakesCommands : PcControlResult::IgnoresWrites, second};
}

}  // namespace varnel
