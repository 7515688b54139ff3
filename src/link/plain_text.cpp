/*
 * Text helpers that use ASCII rules only: trimming spaces and tabs, comparing without regard to
 * case, strict bounded decimal parsing, and hex encoding and decoding. Lower and HexDigit look
 * only at ASCII letters and digits, so other bytes pass through unchanged or are rejected,
 * whatever the locale.
 */
#include "link/plain_text.h"

#include <algorithm>
#include <charconv>

namespace varnel {

namespace {

constexpr std::string_view kBlanks = " \t";

char Lower(char c)
{
    // Bytes outside 'A' to 'Z', non-ASCII ones included, come back unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::optional<std::uint8_t> HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint8_t>(c - '0');
    }
    const char lower = Lower(c);
    if (lower >= 'a' && lower <= 'f') {
        return static_cast<std::uint8_t>(lower - 'a' + 10);
    }
    return std::nullopt;
}

}  // namespace

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character exists here, so find_last_not_of cannot be npos. For " ab ", first is
    // 1 and last is 2, so the length is 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<unsigned> ParseNumber(std::string_view text, unsigned max)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "12x". Overflow shows up as an error, and "300"
    // with max 255 fails the bound.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

std::string HexText(std::span<const std::uint8_t> bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ParseHexText(std::string_view text)
{
    // Rejecting odd lengths first keeps text[i + 1] in range.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::optional<std::uint8_t> high = HexDigit(text[i]);
        const std::optional<std::uint8_t> low = HexDigit(text[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // For example, "7F" gives 7 shifted left by 4, or'd with 15, which is 127.
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return bytes;
}

}  // namespace varnel
