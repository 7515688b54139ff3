#pragma once

#include <string>

#include "link/device_link.h"

namespace varnel {

// The name written to test a box: the first character '!' becomes '@', any
// other first character becomes '!', and an empty name becomes "abc".
std::u16string MakeProbeName(const std::u16string& name);

// A box takes commands from the computer only while its DIP switches are set
// to PC control; status queries are answered either way. The check queries
// the status, writes a probe name, queries again and compares. When the box
// took the probe, its own name is written back. Returns whether the box took
// the write.
//
// Two guards protect the box's name: when the first query gets no answer the
// real name is unknown, so nothing is written (and the box counts as not
// taking commands); when the probe went out but the second query got no
// answer, the box may hold the probe, so its name is written back as well.
enum class PcControlResult {
    TakesCommands,  // the probe name read back
    IgnoresWrites,  // the box answered, but its name did not change
    NoAnswer,       // a status query got no answer
};

PcControlResult CheckKv4410PcControl(DeviceLink& link);
PcControlResult CheckKv5820PcControl(DeviceLink& link);

}  // namespace varnel
