/*
 * Text helpers shared by both families' pages: the firmware version, the display name, two fixed
 * lists and a bounds-checked lookup.
 */
#include "pagelogic/shared/page_texts.h"

#include <cstdio>

#include "link/text_codec.h"

namespace varnel {

std::string FirmwareText(std::uint8_t versionHigh, std::uint8_t versionLow)
{
    char text[32];
    std::snprintf(text, sizeof text, "Ver %d.%d.%d.%d", versionHigh / 10, versionHigh % 10, versionLow / 10,
                  versionLow % 10);
    return text;
}

std::u16string DisplayName(const std::u16string& customName, const FamilyInfo& family)
{
    if (customName.size() < 2 || customName == FromLatin1(family.name)) {
        return FromLatin1(family.modelCaption);
    }
    return customName;
}

std::vector<std::string> OverlaysItems()
{
    return {"ON", "OFF", "Delay 5 seconds"};
}

std::vector<std::string> ColourItems()
{
    return {"Black", "Bule", "Green", "Cyan", "Red", "Magenta", "Yellow", "White"};
}

std::string TextAt(const std::vector<std::string>& texts, std::size_t index, std::string_view fallback)
{
    return index < texts.size() ? texts[index] : std::string(fallback);
}

}  // namespace varnel
