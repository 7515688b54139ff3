/*
 * Checks ParseSettingValue both ways it is used: with a list of texts, where a value matches one
 * of them without regard to case or surrounding spaces or names a position inside the list, and
 * with no list, where it is a margin from 0 to 100 with an optional percent sign.
 */
#include "cli/setting_value.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(ParseSettingValue, ListTextsAndPositions)
{
    // Four texts, so positions 0..3 are valid and "4" is one past the end; the twenty-digit number
    // must be refused, not wrapped.
    const std::vector<std::string> items{"RGB 4:4:4", "YUV 4:2:2", "YUV 4:4:4", "DVI RGB 4:4:4"};
    const struct {
        const char* text;
        std::optional<std::uint8_t> position;
    } cases[] = {
        {"YUV 4:2:2", 1},
        {"  yuv 4:2:2 ", 1},
        {"dvi rgb 4:4:4", 3},
        {"2", 2},
        {"0", 0},
        {"4", std::nullopt},
        {"-1", std::nullopt},
        {"YUV", std::nullopt},
        {"", std::nullopt},
        {"1x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingValue(c.text, &items), c.position) << c.text;
    }
}

// Without a list only whole numbers 0..100 pass; signs, fractions and a bare '%' are refused.
TEST(ParseSettingValue, Margins)
{
    const struct {
        const char* text;
        std::optional<std::uint8_t> value;
    } cases[] = {
        {"0", 0},
        {"37", 37},
        {"37%", 37},
        {" 100 ", 100},
        {"101", std::nullopt},
        {"%", std::nullopt},
        {"-3", std::nullopt},
        {"3.5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingValue(c.text, nullptr), c.value) << c.text;
    }
}

}  // namespace
}  // namespace varnel
