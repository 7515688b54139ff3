/*
 * Translates between output format list indexes and device codes, picking the family's half of the
 * shared table, and translates only when versionLow is above the family's threshold.
 */
#include "link/format_codes.h"

#include <optional>

#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"

namespace varnel {

namespace {

// A family's half of the table.
struct FormatList {
    std::size_t tableStart;
    std::uint8_t extendedListAbove;  // firmware (versionLow) above this has the extended list
    int searchedEntries;             // entries DecodeOutputFormat looks through
};

std::optional<FormatList> ListOf(Family family)
{
    switch (family) {
    // Searching 22 entries means the two codes held only in KV4410 entries 22 and 23 decode to
    // `current`.
    case Family::Kv4410: return FormatList{0, kv4410::kExtendedListAbove, 22};
    case Family::Kv5820:
        return FormatList{kFormatEntriesPerFamily, kv5820::kExtendedListAbove, kFormatEntriesPerFamily};
    case Family::None: break;
    }
    return std::nullopt;
}

}  // namespace

bool UsesExtendedFormatList(Family family, std::uint8_t versionLow)
{
    const std::optional<FormatList> list = ListOf(family);
    return list && versionLow > list->extendedListAbove;
}

std::uint8_t EncodeOutputFormat(Family family, std::uint8_t index, std::uint8_t versionLow)
{
    if (!UsesExtendedFormatList(family, versionLow) || index >= kFormatEntriesPerFamily) {
        // Example: index 30 on extended firmware goes out as 30 instead of reading the other
        // family's half.
        return index;
    }
    return FormatCodeTable[ListOf(family)->tableStart + index];
}

std::uint8_t DecodeOutputFormat(Family family, std::uint8_t code, std::uint8_t versionLow, std::uint8_t current)
{
    if (!UsesExtendedFormatList(family, versionLow)) {
        return code;
    }
    const FormatList list = *ListOf(family);
    // The first match wins; in the KV5820 half code 0x00 sits at 0 and 23, so it decodes to 0.
    for (int i = 0; i < list.searchedEntries; ++i) {
        if (FormatCodeTable[list.tableStart + static_cast<std::size_t>(i)] == code) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return current;
}

}  // namespace varnel
