#pragma once

#include <optional>
#include <string_view>

namespace varnel {

// Small helpers for the texts people type: simulated-box specs, settings
// files, command-line values.

// `text` without the blanks (spaces and tabs) around it.
std::string_view Trim(std::string_view text);

// Whether `a` and `b` are equal but for the letter case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The whole of `text` as a decimal number from 0 to `max`: digits only, no
// sign and no blanks. Nothing for anything else.
std::optional<unsigned> ParseNumber(std::string_view text, unsigned max);

}  // namespace varnel
