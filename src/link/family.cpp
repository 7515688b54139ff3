/*
 * Finds a family's row by its family value, its USB version number or its command-line name, each
 * by a linear scan over the two rows.
 */
#include "link/family.h"

#include <array>
#include <stdexcept>

namespace varnel {

namespace {

constexpr std::array<const FamilyInfo*, 2> kFamilies{&kKv4410Info, &kKv5820Info};

}  // namespace

Family FamilyOfVersionNumber(std::uint16_t versionNumber)
{
    for (const FamilyInfo* info : kFamilies) {
        // The enum's underlying value is the version number itself, so bcdDevice 2 gives Kv5820
        // and 0 matches no row.
        if (static_cast<std::uint16_t>(info->family) == versionNumber) {
            return info->family;
        }
    }
    return Family::None;
}

const FamilyInfo& InfoOf(Family family)
{
    for (const FamilyInfo* info : kFamilies) {
        if (info->family == family) {
            return *info;
        }
    }
    throw std::invalid_argument("no family");
}

const FamilyInfo* FindFamilyByCliName(std::string_view name)
{
    for (const FamilyInfo* info : kFamilies) {
        if (info->cliName == name) {
            return info;
        }
    }
    return nullptr;
}

}  // namespace varnel
