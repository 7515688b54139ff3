#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/device_handle.h"
#include "link/family.h"

namespace varnel {

struct UsbIds {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The vendor and product ids under which the boxes of both families enumerate.
inline constexpr std::array<UsbIds, 3> kKnownDeviceIds{{
    {0x0483, 0x5750},
    {0x2EE4, 0x001A},
    {0x2EE4, 0x001B},
}};

bool IsKnownDevice(std::uint16_t vendorId, std::uint16_t productId);

// The ids as people read them: "2ee4:001a", lowercase hex.
std::string UsbIdsText(std::uint16_t vendorId, std::uint16_t productId);

inline constexpr std::size_t kPathSuffixSize = 64;

// One box found by a scan.
struct DeviceEntry {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    Family family = Family::None;
    DeviceHandle handle = DeviceHandle::None;
    std::uint32_t pathInstance = 0;
    std::array<char, kPathSuffixSize> pathSuffix{};

    bool operator==(const DeviceEntry&) const = default;
};

inline constexpr int kDeviceTableSize = 128;
inline constexpr int kDeviceButtonCount = 10;

// The boxes of the last scan, addressed 1..128.
struct DeviceTable {
    std::array<DeviceEntry, kDeviceTableSize> entries{};
    int selectedIndex = 0;   // device button pressed last, 0 before the first press
    int previousIndex = -1;  // the one pressed before it, -1 before the first press

    // 1-based; throws std::out_of_range outside 1..128.
    DeviceEntry& Entry(int index) { return entries.at(static_cast<std::size_t>(index - 1)); }
    const DeviceEntry& Entry(int index) const { return entries.at(static_cast<std::size_t>(index - 1)); }
};

// Settings block of the KV4410 family; byte offsets are what the settings
// set and status replies are defined by.
struct Kv4410Settings {
    std::uint8_t reserved[4]{};
    std::uint8_t versionHigh = 0;
    std::uint8_t versionLow = 0;
    std::uint8_t inputFormat = 0;
    std::uint8_t outputFormat = 0;  // output format list index
    std::uint8_t audioDeEmbedding = 0;
    std::uint8_t audioEmbedding = 0;
    std::uint8_t hdmiOutputType = 0;
    std::uint8_t cvbsOutputType = 0;
    std::uint8_t overlaysEnable = 0;
    std::uint8_t verticalMargin = 0;
    std::uint8_t horizontalMargin = 0;
    // What the on-screen overlay shows; the box never reports these.
    std::uint8_t overlayInputFormat = 0;
    std::uint8_t overlayOutputFormat = 0;
    std::uint8_t overlayCvbsOutputType = 0;
    std::uint8_t overlayHdmiColorSpace = 0;
    std::uint8_t overlayAudioEmbedding = 0;
    std::uint8_t overlayAudioDeEmbedding = 0;
    std::uint8_t reserved21 = 0;

    bool operator==(const Kv4410Settings&) const = default;
};

static_assert(sizeof(Kv4410Settings) == 22);
static_assert(offsetof(Kv4410Settings, versionHigh) == 4);
static_assert(offsetof(Kv4410Settings, versionLow) == 5);
static_assert(offsetof(Kv4410Settings, inputFormat) == 6);
static_assert(offsetof(Kv4410Settings, outputFormat) == 7);
static_assert(offsetof(Kv4410Settings, audioDeEmbedding) == 8);
static_assert(offsetof(Kv4410Settings, audioEmbedding) == 9);
static_assert(offsetof(Kv4410Settings, hdmiOutputType) == 10);
static_assert(offsetof(Kv4410Settings, cvbsOutputType) == 11);
static_assert(offsetof(Kv4410Settings, overlaysEnable) == 12);
static_assert(offsetof(Kv4410Settings, verticalMargin) == 13);
static_assert(offsetof(Kv4410Settings, horizontalMargin) == 14);
static_assert(offsetof(Kv4410Settings, overlayInputFormat) == 15);
static_assert(offsetof(Kv4410Settings, overlayOutputFormat) == 16);
static_assert(offsetof(Kv4410Settings, overlayCvbsOutputType) == 17);
static_assert(offsetof(Kv4410Settings, overlayHdmiColorSpace) == 18);
static_assert(offsetof(Kv4410Settings, overlayAudioEmbedding) == 19);
static_assert(offsetof(Kv4410Settings, overlayAudioDeEmbedding) == 20);
static_assert(offsetof(Kv4410Settings, reserved21) == 21);

// Settings block of the KV5820 family.
struct Kv5820Settings {
    std::uint8_t versionHigh = 0;
    std::uint8_t versionLow = 0;
    std::uint8_t inputFormat = 0;   // an HDMI format while outputSource is 0, an analog standard while 1
    std::uint8_t outputFormat = 0;  // output format list index
    std::uint8_t outputSource = 0;
    std::uint8_t audioSource = 0;
    std::uint8_t overlaysEnable = 0;
    std::uint8_t verticalMargin = 0;
    std::uint8_t horizontalMargin = 0;
    std::uint8_t mirrorImage = 0;
    std::uint8_t screenFreeze = 0;

    bool operator==(const Kv5820Settings&) const = default;
};

static_assert(sizeof(Kv5820Settings) == 11);
static_assert(offsetof(Kv5820Settings, versionLow) == 1);
static_assert(offsetof(Kv5820Settings, inputFormat) == 2);
static_assert(offsetof(Kv5820Settings, outputFormat) == 3);
static_assert(offsetof(Kv5820Settings, outputSource) == 4);
static_assert(offsetof(Kv5820Settings, audioSource) == 5);
static_assert(offsetof(Kv5820Settings, overlaysEnable) == 6);
static_assert(offsetof(Kv5820Settings, verticalMargin) == 7);
static_assert(offsetof(Kv5820Settings, horizontalMargin) == 8);
static_assert(offsetof(Kv5820Settings, mirrorImage) == 9);
static_assert(offsetof(Kv5820Settings, screenFreeze) == 10);

// The selected box of a family: its last status and the settings waiting to
// be applied. manualApply 0 is "Auto Apply", 1 "Manual Apply".
struct Kv4410State {
    std::uint8_t manualApply = 0;
    Kv4410Settings pending{};
    Kv4410Settings status{};
    std::u16string customName;

    bool operator==(const Kv4410State&) const = default;
};

struct Kv5820State {
    std::uint8_t manualApply = 0;
    Kv5820Settings pending{};
    Kv5820Settings status{};
    std::u16string customName;

    bool operator==(const Kv5820State&) const = default;
};

}  // namespace varnel
