#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "link/protocol.h"

// The KV4410 family's requests and status replies.
namespace varnel::kv4410 {

// Command codes: frame byte 17, the value in byte 18.
namespace code {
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
inline constexpr int kOverlayFlagCount = 6;
}  // namespace code

// Request layout: the code, then its value; a name or a settings set
// follows a count.
inline constexpr std::size_t kCodeOffset = kFrameBodyOffset;
inline constexpr std::size_t kValueOffset = kFrameBodyOffset + 1;
inline constexpr std::size_t kCountOffset = kFrameBodyOffset + 1;
inline constexpr std::size_t kDataOffset = kFrameBodyOffset + 2;

// Longest name a name request carries, terminating zero included: the count
// travels in one byte.
inline constexpr std::size_t kNameFrameLimit = 255;

// A status reply of this family has this code.
inline constexpr std::uint8_t kReplyCode = code::kStatus;

// The eleven status bytes of a reply, by position. A settings set carries
// positions kOutputFormat to kHorizontalMargin, in this order.
namespace status_byte {
inline constexpr std::size_t kVersionHigh = 0;
inline constexpr std::size_t kVersionLow = 1;
inline constexpr std::size_t kInputFormat = 2;
inline constexpr std::size_t kOutputFormat = 3;  // a device format code
inline constexpr std::size_t kAudioDeEmbedding = 4;
inline constexpr std::size_t kAudioEmbedding = 5;
inline constexpr std::size_t kHdmiOutputType = 6;
inline constexpr std::size_t kCvbsOutputType = 7;
inline constexpr std::size_t kOverlaysEnable = 8;
inline constexpr std::size_t kVerticalMargin = 9;
inline constexpr std::size_t kHorizontalMargin = 10;
}  // namespace status_byte

// Where a single parameter shows in the status bytes; nothing for a code
// that is no setting (the status query, custom slots, names, overlay flags).
constexpr std::optional<std::size_t> StatusPositionOf(std::uint8_t command)
{
    switch (command) {
    case code::kOutputFormat: return status_byte::kOutputFormat;
    case code::kAudioDeEmbedding: return status_byte::kAudioDeEmbedding;
    case code::kAudioEmbedding: return status_byte::kAudioEmbedding;
    case code::kHdmiColorSpace: return status_byte::kHdmiOutputType;
    case code::kAvOutputType: return status_byte::kCvbsOutputType;
    case code::kOverlays: return status_byte::kOverlaysEnable;
    case code::kVerticalMargin: return status_byte::kVerticalMargin;
    case code::kHorizontalMargin: return status_byte::kHorizontalMargin;
    default: return std::nullopt;
    }
}

// Where the eight bytes of a settings set show in the status bytes.
inline constexpr std::array<std::size_t, kSettingsSetSize> kSettingsSetPositions{
    status_byte::kOutputFormat,   status_byte::kAudioDeEmbedding, status_byte::kAudioEmbedding,
    status_byte::kHdmiOutputType, status_byte::kCvbsOutputType,   status_byte::kOverlaysEnable,
    status_byte::kVerticalMargin, status_byte::kHorizontalMargin,
};

// A reply's name is read for at most this many characters.
inline constexpr std::size_t kReplyNameLimit = 65;

// Firmware whose versionLow is above this offers the extended output list.
inline constexpr std::uint8_t kExtendedListAbove = 43;

}  // namespace varnel::kv4410
