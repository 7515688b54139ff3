#include "link/format_codes.h"

#include "link/device_records.h"

namespace varnel {

namespace {

int TableStart(int family)
{
    return family == kFamilyKv4410 ? 0 : kFormatEntriesPerFamily;
}

}  // namespace

bool UsesExtendedFormatList(int family, std::uint8_t versionLow)
{
    if (family == kFamilyKv4410) {
        return versionLow > kKv4410ExtendedListAbove;
    }
    if (family == kFamilyKv5820) {
        return versionLow > kKv5820ExtendedListAbove;
    }
    return false;
}

std::uint8_t EncodeOutputFormat(int family, std::uint8_t index, std::uint8_t versionLow)
{
    if (!UsesExtendedFormatList(family, versionLow) || index >= kFormatEntriesPerFamily) {
        return index;
    }
    return FormatCodeTable[static_cast<std::size_t>(TableStart(family) + index)];
}

std::uint8_t DecodeOutputFormat(int family, std::uint8_t code, std::uint8_t versionLow, std::uint8_t current)
{
    if (!UsesExtendedFormatList(family, versionLow)) {
        return code;
    }
    const int searched = family == kFamilyKv4410 ? 22 : kFormatEntriesPerFamily;
    for (int i = 0; i < searched; ++i) {
        if (FormatCodeTable[static_cast<std::size_t>(TableStart(family) + i)] == code) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return current;
}

}  // namespace varnel
