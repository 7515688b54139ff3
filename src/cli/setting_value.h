#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// A setting's value as an operator types it: a list text as the page shows
// it (any letter case, blanks around it ignored) or a list position. Without
// a list (the margins) a number 0..100, optionally followed by '%'.
std::optional<std::uint8_t> ParseSettingValue(std::string_view text, const std::vector<std::string>* items);

}  // namespace varnel
