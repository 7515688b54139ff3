#pragma once

#include <cstdint>

#include "link/device_link.h"

namespace varnel {

// KV4410 command codes (frame byte 17, value in byte 18).
namespace kv4410_code {
inline constexpr std::uint8_t kStatus = 0x50;
inline constexpr std::uint8_t kOutputFormat = 0x51;
inline constexpr std::uint8_t kAudioDeEmbedding = 0x52;
inline constexpr std::uint8_t kAudioEmbedding = 0x53;
inline constexpr std::uint8_t kHdmiColorSpace = 0x54;
inline constexpr std::uint8_t kAvOutputType = 0x55;
inline constexpr std::uint8_t kOverlays = 0x56;
inline constexpr std::uint8_t kSaveToSlot = 0x57;
inline constexpr std::uint8_t kVerticalMargin = 0x58;
inline constexpr std::uint8_t kHorizontalMargin = 0x59;
inline constexpr std::uint8_t kName = 0x5A;
inline constexpr std::uint8_t kSettingsSet = 0x5B;
// The six overlay flags, in record order from overlayInputFormat.
inline constexpr std::uint8_t kOverlayFlagFirst = 0x5C;
}  // namespace kv4410_code

// KV5820 command codes (frame bytes 17 and 20, value in byte 21).
namespace kv5820_code {
inline constexpr std::uint8_t kStatus = 0x80;
inline constexpr std::uint8_t kOutputFormat = 0x81;
inline constexpr std::uint8_t kOutputSource = 0x82;
inline constexpr std::uint8_t kAudioSource = 0x83;
inline constexpr std::uint8_t kOverlays = 0x84;
inline constexpr std::uint8_t kVerticalMargin = 0x85;
inline constexpr std::uint8_t kHorizontalMargin = 0x86;
inline constexpr std::uint8_t kSaveToSlot = 0x87;
inline constexpr std::uint8_t kImageFlip = 0x88;
inline constexpr std::uint8_t kFreeze = 0x89;
}  // namespace kv5820_code

// How one exchange ended. The pages ignore it, as the trace lines say it all;
// the PC-control check and the command-line tool look at it.
enum class ExchangeResult {
    Answered,    // a status reply of the box's family came back
    OtherReply,  // something came back, but not such a status reply
    NoHandle,    // no box is open
    DeviceGone,  // the box's handle no longer reaches a device (unplugged)
    SendFailed,  // the write did not end within its wait
    NoReply,     // no report came back within its wait
};

// A converted name is cut to this many bytes before its terminating zero.
inline constexpr std::size_t kNameAreaSize = 128;

// Every command talks to the box at table.selectedIndex, builds one frame,
// writes it and, if the write completed, reads and decodes one reply.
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
