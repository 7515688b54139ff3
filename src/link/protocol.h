#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnel {

// What the requests and replies of both families share. Each family's own
// codes and offsets are in kv4410_protocol.h and kv5820_protocol.h.

// A request is one HID output report: report id 0 and 576 data bytes.
inline constexpr std::size_t kFrameLength = 577;

// Both families open every report, request or reply, with these two bytes
// (after the report id).
inline constexpr std::uint8_t kFrameMagic1 = 0xA5;
inline constexpr std::uint8_t kFrameMagic2 = 0x6C;
// The first eight bytes of every request, report id included.
inline constexpr std::array<std::uint8_t, 8> kRequestHeader{0x00, kFrameMagic1, kFrameMagic2, 0x14,
                                                            0x02, 0x81,         0x01,         0x03};

// Where a request's family-specific body starts.
inline constexpr std::size_t kFrameBodyOffset = 17;
// Unsigned 16-bit sum of bytes 0..529: low byte here, high byte after it.
inline constexpr std::size_t kFrameChecksumOffset = 530;
inline constexpr std::size_t kFrameTrailerOffset = 532;
inline constexpr std::uint8_t kFrameTrailer = 0xAE;

// A settings set: the eight settings a family sends at once.
inline constexpr std::size_t kSettingsSetSize = 8;

// Where an input report lands: the last report read, report id at byte 0.
inline constexpr std::size_t kReplyAreaSize = 256;
using ReplyArea = std::array<std::uint8_t, kReplyAreaSize>;

// A status reply within the reply area, alike for both families: its code
// says the family, eleven status bytes follow, then the custom name between
// two '#' marks.
struct StatusReply {
    static constexpr std::size_t kCodeOffset = 18;
    static constexpr std::size_t kStatusOffset = 19;
    static constexpr std::size_t kStatusCount = 11;
    static constexpr std::size_t kNameMarkOffset = 30;
    static constexpr std::size_t kNameOffset = 31;
    static constexpr std::uint8_t kNameMark = '#';
};

}  // namespace varnel
