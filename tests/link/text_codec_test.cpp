/*
 * Checks the Latin-1 and UTF-8 conversions between byte strings and UTF-16 text, both the round
 * trips and what becomes of characters or bytes that cannot be converted.
 */
#include "link/text_codec.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(TextCodec, Latin1BothWays)
{
    EXPECT_EQ(ToLatin1(u"Caf\u00E9"), (std::vector<std::uint8_t>{'C', 'a', 'f', 0xE9}));
    // U+0100 lies past Latin-1 and the emoji is a surrogate pair; each turns into a single '?'.
    EXPECT_EQ(ToLatin1(u"\u0100x\U0001F600y"), (std::vector<std::uint8_t>{'?', 'x', '?', 'y'}));
    // Conversion stops at the first NUL, so "cd" is dropped.
    EXPECT_EQ(ToLatin1(std::u16string(u"ab\0cd", 5)), (std::vector<std::uint8_t>{'a', 'b'}));
    EXPECT_EQ(FromLatin1("Caf\xE9"), u"Caf\u00E9");
}

TEST(TextCodec, Utf8BothWays)
{
    const std::u16string text = u"Studio \u00E9\u65E5\U0001F600";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"\u00E9"), "\xC3\xA9");
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");                                      // not a lead byte
    EXPECT_EQ(FromUtf8("a\xC3"), u"a\uFFFD");                    // cut short
    // An overlong or surrogate encoding gives one U+FFFD per byte, not one for the whole sequence.
    EXPECT_EQ(FromUtf8("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // a surrogate
    // A lone high surrogate cannot be encoded, so it comes out as U+FFFD in UTF-8.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(L"Permission denied \u00E9"), "Permission denied \xC3\xA9");
}

}  // namespace
}  // namespace varnel
