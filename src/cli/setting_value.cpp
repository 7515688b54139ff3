#include "cli/setting_value.h"

#include <algorithm>
#include <charconv>

#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<unsigned> Number(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::uint8_t> ParseSettingValue(std::string_view text, const std::vector<std::string>* items)
{
    const std::string_view value = Trim(text);
    if (items == nullptr) {
        const std::string_view digits =
            !value.empty() && value.back() == '%' ? value.substr(0, value.size() - 1) : value;
        const std::optional<unsigned> margin = Number(digits);
        if (!margin || *margin > kMarginMax) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*margin);
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (SameText(value, Trim((*items)[i]))) {
            return static_cast<std::uint8_t>(i);
        }
    }
    const std::optional<unsigned> position = Number(value);
    if (position && *position < items->size()) {
        return static_cast<std::uint8_t>(*position);
    }
    return std::nullopt;
}

}  // namespace varnel
