#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// Small helpers for the texts people type or read: simulated-box specs,
// settings files, command-line values, report logs and recordings.

// `text` without the blanks (spaces and tabs) around it.
std::string_view Trim(std::string_view text);

// Whether `a` and `b` are equal but for the letter case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The whole of `text` as a decimal number from 0 to `max`: digits only, no
// sign and no blanks. Nothing for anything else.
std::optional<unsigned> ParseNumber(std::string_view text, unsigned max);

// `bytes` as lowercase hex, two digits per byte.
std::string HexText(std::span<const std::uint8_t> bytes);

// The bytes of a HexText (either letter case); nothing for an odd length or
// a character that is not a hex digit.
std::optional<std::vector<std::uint8_t>> ParseHexText(std::string_view text);

}  // namespace varnel
