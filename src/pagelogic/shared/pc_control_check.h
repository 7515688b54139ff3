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
    TakesCommands,  // the probe name read back
    IgnoresWrites,  // the box answered, but its name did not change
    NoAnswer,       // a status query got no answer
};
// clang-format on

inline constexpr std::chrono::milliseconds kProbeNamePause{50};

// A box takes commands from the computer only while its DIP switches are set
// to PC control; status queries are answered either way. The check queries
// the status, writes a probe name, queries again and compares. When the box
// took the probe, its own name is written back. `Family` is Kv4410Family or
// Kv5820Family.
//
// Two guards protect the box's name: when the first query gets no answer the
// real name is unknown, so nothing is written (and the box counts as not
// taking commands); when the probe went out but the second query got no
// answer, the box may hold the probe, so its name is written back as well.
template <typename Family>
PcControlResult CheckPcControl(DeviceLink& link)
{
    const auto traceName = [&link](const char* what, const std::u16string& name) {
        if (Family::kTracesProbeNames) {
            link.trace("%s name %s \n", what, ToUtf8(name).c_str());
        }
    };
    if (Family::Query(link) != ExchangeResult::Answered) {
        return PcControlResult::NoAnswer;
    }
    std::u16string& name = Family::StateOf(link).customName;
    const std::u16string keptName = name;
    traceName("kept", keptName);
    link.pause(kProbeNamePause);

    name = MakeProbeName(name);
    traceName("probe", name);
    link.pause(kProbeNamePause);
    const std::u16string probeName = name;

    // The query that follows tells whether the name went in.
    static_cast<void>(Family::SendName(link));
    const bool answered = Family::Query(link) == ExchangeResult::Answered;
    traceName("read back", name);
    const bool tookProbe = answered && name == probeName;
    if (tookProbe || !answered) {
        if (tookProbe) {
            link.pause(kProbeNamePause);
        }
        name = keptName;
        traceName("restored", name);
        static_cast<void>(Family::SendName(link));
    }
    if (!answered) {
        return PcControlResult::NoAnswer;
    }
    return tookProbe ? PcControlResult::TakesCommands : PcControlResult::IgnoresWrites;
}

}  // namespace varnel
