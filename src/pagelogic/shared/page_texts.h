#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/family.h"

namespace varnel {

// Texts that pages of both families share.

// "Ver a.b.c.d" from the two firmware bytes, each read as two decimal digits.
std::string FirmwareText(std::uint8_t versionHigh, std::uint8_t versionLow);

// The name a status page shows: a name of fewer than two characters, or the
// name the family's boxes leave the factory with, shows as the model caption.
std::u16string DisplayName(const std::u16string& customName, const FamilyInfo& family);

// "ON", "OFF", "Delay 5 seconds".
std::vector<std::string> OverlaysItems();

// The eight colour names of the hidden colour lists, spelling included.
std::vector<std::string> ColourItems();

// The text at `index`, or `fallback` beyond the table.
std::string TextAt(const std::vector<std::string>& texts, std::size_t index, std::string_view fallback);

}  // namespace varnel
