#pragma once

#include <array>
#include <cstdint>

#include "link/family.h"

namespace varnel {

// Output format list index to device format code. Entries 0..23 serve the
// KV4410 family, 24..47 the KV5820 family. A code keeps the base format in its
// low seven bits and sets bit 7 for the 1000/1001 rate of the same format.
// clang-format off
inline constexpr std::array<std::uint8_t, 48> FormatCodeTable{
    // KV4410
    0x00, 0x01, 0x81, 0x02, 0x03, 0x83, 0x04, 0x05, 0x85, 0x06, 0x86, 0x07,
    0x08, 0x88, 0x09, 0x0A, 0x8A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x8E, 0x8C,
    // KV5820
    0x00, 0x01, 0x81, 0x02, 0x03, 0x83, 0x04, 0x05, 0x85, 0x06, 0x86, 0x07,
    0x08, 0x88, 0x09, 0x0A, 0x8A, 0x0B, 0x0C, 0x8C, 0x0D, 0x0E, 0x0F, 0x00,
};
// clang-format on

inline constexpr int kFormatEntriesPerFamily = 24;

// Whether the firmware offers the extended output list; without it the list
// index is the device code itself.
bool UsesExtendedFormatList(Family family, std::uint8_t versionLow);

// The device code for an output format list index. With the base list, or
// for an index outside 0..23 (a hand-edited settings file can hold one), the
// index goes out untranslated, as older firmware takes it; the table is never
// read outside its family's half.
std::uint8_t EncodeOutputFormat(Family family, std::uint8_t index, std::uint8_t versionLow);

// The list index for a device code, or `current` when the extended table has
// no entry for it. The KV4410 search stops before its entries 22 and 23.
std::uint8_t DecodeOutputFormat(Family family, std::uint8_t code, std::uint8_t versionLow, std::uint8_t current);

}  // namespace varnel
