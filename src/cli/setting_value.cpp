/*
 * Turns a typed setting value into one byte: with no list, a number with an optional trailing '%';
 * with a list, an item's text matched without regard to case, or else a position.
 */
#include "cli/setting_value.h"

#include "link/plain_text.h"
#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

std::optional<std::uint8_t> ParseSettingValue(std::string_view text, const std::vector<std::string>* items)
{
    const std::string_view value = Trim(text);
    if (items == nullptr) {
        const std::string_view digits =
            !value.empty() && value.back() == '%' ? value.substr(0, value.size() - 1) : value;
        const std::optional<unsigned> margin = ParseNumber(digits, kMarginMax);
        if (!margin) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*margin);
    }
    // Text matches are tried before positions, so if item 0's text is "2", typing "2" gives 0, not
    // 2.
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (EqualsIgnoringCase(value, Trim((*items)[i]))) {
            return static_cast<std::uint8_t>(i);
        }
    }
    // An empty list has no last position, and items->size() - 1 would wrap around.
    if (items->empty()) {
        return std::nullopt;
    }
    const std::optional<unsigned> position = ParseNumber(value, static_cast<unsigned>(items->size() - 1));
    if (!position) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*position);
}

}  // namespace varnel
