#pragma once

#include <cstdint>
#include <string>

#include "link/device_link.h"
#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"

namespace varnel {

// How one exchange ended. The pages do not look at it, as the trace lines
// say it all (and say so where they call); the PC-control check and the
// command-line tool do.
// clang-format 14 would misplace the brace after the attribute.
// clang-format off
enum class [[nodiscard]] ExchangeResult {
    Answered,    // a status reply of the box's family came back
    OtherReply,  // something came back, but not such a status reply
    NoHandle,    // no box is open
    DeviceGone,  // the box's handle no longer reaches a device (unplugged)
    SendFailed,  // the write did not end within its wait
    NoReply,     // no report came back within its wait
    Ignored,     // the box answered with its status, which does not show what was written:
                 // it takes no commands from the computer
};
// clang-format on

// A converted name is cut to this many bytes before its terminating zero.
inline constexpr std::size_t kNameAreaSize = 128;

// `name` as a name command carries it: in Latin-1 ('?' for any other
// character), ended at its first zero character, cut to 127 bytes.
std::u16string NameAsSent(const std::u16string& name);

// Every command talks to the box at table.selectedIndex, builds one frame,
// writes it and, if the write completed, reads and decodes one reply. A
// setting or a settings set whose values the reply does not show ends as
// Ignored; a name write, a custom slot or an overlay flag, which the reply
// cannot show, ends as Answered.
ExchangeResult SetKv4410Parameter(DeviceLink& link, std::uint8_t value, std::uint8_t code);
ExchangeResult SetKv4410VerticalMargin(DeviceLink& link, std::uint8_t value);
// Clears status and customName first; in "Auto Apply" pending then follows status.
ExchangeResult QueryKv4410Status(DeviceLink& link);
ExchangeResult SendKv4410Name(DeviceLink& link);
// Sends the eight settings of pending ("Manual Apply") or status ("Auto Apply").
ExchangeResult ApplyKv4410Settings(DeviceLink& link);

ExchangeResult SetKv5820Parameter(DeviceLink& link, std::uint8_t value, std::uint8_t code);
ExchangeResult QueryKv5820Status(DeviceLink& link);
ExchangeResult SendKv5820Name(DeviceLink& link);
ExchangeResult ApplyKv5820Settings(DeviceLink& link);

}  // namespace varnel
