#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

// A box's family, as the USB version number (bcdDevice) of the box names it.
// None in a cleared record.
enum class Family : std::uint16_t { None = 0, Kv4410 = 1, Kv5820 = 2 };

// A simulated box of the family as it leaves the factory.
struct SimulatedBoxDefaults {
    std::uint16_t vendorId;
    std::uint16_t productId;
    std::uint8_t versionHigh;
    std::uint8_t versionLow;
    std::uint8_t inputFormat;
};

// What the program knows of a family besides its protocol and its pages, one
// row per family: the tool, the panel, the settings files and the simulated
// boxes all read it here.
struct FamilyInfo {
    Family family;
    std::string_view cliName;       // as simulated-box specs name the family
    std::string_view name;          // also the name a box leaves the factory with
    std::string_view modelCaption;  // on the device button, and for a box without a name of its own
    std::string_view settingsFile;  // the panel's settings file, in the working directory
    SimulatedBoxDefaults simulated;
};

// clang-format off
inline constexpr FamilyInfo kKv4410Info{
    Family::Kv4410, "kv4410", "KV4410", "MX-7701", "userSettings_kv4410.ini",
    {0x2EE4, 0x001A, 12, 44, 23 /* 1080i60 */}};
inline constexpr FamilyInfo kKv5820Info{
    Family::Kv5820, "kv5820", "KV5820", "MX-7702", "userSettings_kv5820.ini",
    {0x2EE4, 0x001B, 10, 17, 57 /* 1080i60 on HDMI */}};
// clang-format on

// The family a USB version number names, or None.
Family FamilyOfVersionNumber(std::uint16_t versionNumber);

// The row of `family`, which must not be None (std::invalid_argument).
const FamilyInfo& InfoOf(Family family);

// The row whose cliName is `name`, or null.
const FamilyInfo* FindFamilyByCliName(std::string_view name);

}  // namespace varnel
