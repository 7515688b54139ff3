#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "link/protocol.h"

// The KV5820 family's requests and status replies.
namespace varnel::kv5820 {

// Command codes of single parameters: frame bytes 17 and 20, the value in 21.
namespace code {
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
}  // namespace code

// A single parameter: code, the two tag bytes, the code again, the value.
inline constexpr std::size_t kCodeOffset = kFrameBodyOffset;
inline constexpr std::size_t kTagOffset = kFrameBodyOffset + 1;
inline constexpr std::size_t kCodeAgainOffset = kFrameBodyOffset + 3;
inline constexpr std::size_t kValueOffset = kFrameBodyOffset + 4;
inline constexpr std::uint8_t kTag1 = 0xC9;
inline constexpr std::uint8_t kTag2 = 0xF0;

// A data block (a name or a settings set): the block code and tag, the data
// length plus four, a flag byte, the block kind, then the data.
inline constexpr std::uint8_t kBlockCode = 0x8A;
inline constexpr std::uint8_t kBlockTag = 0xF9;
inline constexpr std::uint8_t kBlockFlag = 0x09;
inline constexpr std::uint8_t kNameBlock = 0x8A;
inline constexpr std::uint8_t kSettingsBlock = 0x8B;
inline constexpr std::size_t kBlockTagOffset = kFrameBodyOffset + 1;
inline constexpr std::size_t kBlockLengthOffset = kFrameBodyOffset + 2;
inline constexpr std::size_t kBlockFlagOffset = kFrameBodyOffset + 3;
inline constexpr std::size_t kBlockKindOffset = kFrameBodyOffset + 4;
inline constexpr std::size_t kBlockDataOffset = kFrameBodyOffset + 5;
inline constexpr std::uint8_t kBlockLengthExtra = 4;

// Longest name a name block carries, terminating zero included: the length
// travels in one byte as n + 4.
inline constexpr std::size_t kNameFrameLimit = 251;

// A status reply of this family has this code.
inline constexpr std::uint8_t kReplyCode = code::kStatus;

// The eleven status bytes of a reply, by position. A settings set carries
// kOutputFormat, then kOutputSource to kScreenFreeze, in this order.
namespace status_byte {
inline constexpr std::size_t kVersionHigh = 0;
inline constexpr std::size_t kVersionLow = 1;
inline constexpr std::size_t kOutputFormat = 2;  // a device format code
inline constexpr std::size_t kInputFormat = 3;
inline constexpr std::size_t kOutputSource = 4;
inline constexpr std::size_t kAudioSource = 5;
inline constexpr std::size_t kOverlaysEnable = 6;
inline constexpr std::size_t kVerticalMargin = 7;
inline constexpr std::size_t kHorizontalMargin = 8;
inline constexpr std::size_t kMirrorImage = 9;
inline constexpr std::size_t kScreenFreeze = 10;
}  // namespace status_byte

// Where a single parameter shows in the status bytes; nothing for a code
// that is no setting (the status query, custom slots).
constexpr std::optional<std::size_t> StatusPositionOf(std::uint8_t command)
{
    switch (command) {
    case code::kOutputFormat: return status_byte::kOutputFormat;
    case code::kOutputSource: return status_byte::kOutputSource;
    case code::kAudioSource: return status_byte::kAudioSource;
    case code::kOverlays: return status_byte::kOverlaysEnable;
    case code::kVerticalMargin: return status_byte::kVerticalMargin;
    case code::kHorizontalMargin: return status_byte::kHorizontalMargin;
    case code::kImageFlip: return status_byte::kMirrorImage;
    case code::kFreeze: return status_byte::kScreenFreeze;
    default: return std::nullopt;
    }
}

// Where the eight bytes of a settings set show in the status bytes.
inline constexpr std::array<std::size_t, kSettingsSetSize> kSettingsSetPositions{
    status_byte::kOutputFormat,   status_byte::kOutputSource,   status_byte::kAudioSource,
    status_byte::kOverlaysEnable, status_byte::kVerticalMargin, status_byte::kHorizontalMargin,
    status_byte::kMirrorImage,    status_byte::kScreenFreeze,
};

// Firmware whose versionLow is above this offers the extended output list.
inline constexpr std::uint8_t kExtendedListAbove = 16;

}  // namespace varnel::kv5820
