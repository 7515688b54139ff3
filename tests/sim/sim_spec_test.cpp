/*
 * Tests `ParseSimSpec`. Boxes are separated by commas, and each box is a family name followed by
 * colon-separated options, either key=value or bare flags. The tests cover each family's defaults,
 * every option, and refusals thrown as a `SimSpecError` whose one-line message quotes the
 * offending part.
 */
#include "sim/sim_spec.h"

#include <gtest/gtest.h>

namespace varnel::sim {
namespace {

TEST(ParseSimSpec, FamiliesWithTheirDefaults)
{
    // By default a kv4410 has firmware 12.44 and a kv5820 has 10.17, both with PC control on. An
    // empty spec gives no boxes and no error.
    const std::vector<SimBoxConfig> boxes = ParseSimSpec("kv4410,kv5820");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].family, Family::Kv4410);
    EXPECT_EQ(boxes[0].versionNumber, 1);
    EXPECT_EQ(boxes[0].versionHigh, 12);
    EXPECT_EQ(boxes[0].versionLow, 44);
    EXPECT_TRUE(boxes[0].pcControl);
    EXPECT_EQ(boxes[1].family, Family::Kv5820);
    EXPECT_EQ(boxes[1].versionNumber, 2);
    EXPECT_EQ(boxes[1].versionHigh, 10);
    EXPECT_EQ(boxes[1].versionLow, 17);
    EXPECT_TRUE(ParseSimSpec("").empty());
}

TEST(ParseSimSpec, EveryOption)
{
    // The value of name= is given in UTF-8 here, while silent and denied are bare flags that take
    // no value.
    const std::vector<SimBoxConfig> boxes = ParseSimSpec(
        "kv4410:fw=10.43:input=5:name=Studio A:pc=off:delay=600:unplug=3:settings=1.2.3.4.5.6.7.8,"
        "kv5820:silent:name=Caf\xC3\xA9:denied:arrive=50:leave=70");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].versionHigh, 10);
    EXPECT_EQ(boxes[0].versionLow, 43);
    EXPECT_EQ(boxes[0].inputFormat, 5);
    EXPECT_EQ(boxes[0].name, "Studio A");
    EXPECT_FALSE(boxes[0].pcControl);
    EXPECT_EQ(boxes[0].delay, std::chrono::milliseconds(600));
    EXPECT_EQ(boxes[0].unplugAfter, 3);
    EXPECT_FALSE(boxes[0].silent);
    EXPECT_TRUE(boxes[1].silent);
    EXPECT_EQ(boxes[1].name, "Caf\xE9");  // kept in Latin-1, as the box holds it
    EXPECT_EQ(boxes[0].settings, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Options left out stay unset: the second box has no settings and the first has no arrival
    // time.
    EXPECT_EQ(boxes[1].settings, std::nullopt);
    EXPECT_TRUE(boxes[1].denied);
    EXPECT_FALSE(boxes[0].denied);
    EXPECT_EQ(boxes[1].arrive, std::chrono::milliseconds(50));
    EXPECT_EQ(boxes[1].leave, std::chrono::milliseconds(70));
    EXPECT_EQ(boxes[0].arrive, std::nullopt);
}

TEST(ParseSimSpec, RefusesMalformedPartsNamingThem)
{
    // A box missing between two commas is named by its position ("box 2"), and an empty option
    // after a colon is quoted as "". The fw= option needs two parts, each at most 255. The
    // settings= option needs exactly eight values, each from 0 to 255. The bare flags silent and
    // denied refuse a value.
    const struct {
        const char* spec;
        const char* named;
    } cases[] = {
        {"kv4411", "\"kv4411\""},
        {"kv4410,,kv5820", "box 2"},
        {"kv4410:fw=12", "\"fw=12\""},
        {"kv4410:fw=12.256", "\"fw=12.256\""},
        {"kv4410:input=x", "\"input=x\""},
        {"kv4410:pc=maybe", "\"pc=maybe\""},
        {"kv4410:delay=-1", "\"delay=-1\""},
        {"kv4410:unplug=", "\"unplug=\""},
        {"kv4410:colour=red", "\"colour=red\""},
        {"kv4410:silent=yes", "\"silent=yes\""},
        {"kv5820:", "\"\""},
        {"kv5820:settings=1.2.3.4.5.6.7", "\"settings=1.2.3.4.5.6.7\""},
        {"kv5820:arrive=soon", "\"arrive=soon\""},
        {"kv5820:denied=yes", "\"denied=yes\""},
        {"kv5820:settings=1.2.3.4.5.6.7.8.9", "\"settings=1.2.3.4.5.6.7.8.9\""},
        {"kv5820:settings=1.2.3.4.5.6.7.256", "\"settings=1.2.3.4.5.6.7.256\""},
    };
    for (const auto& c : cases) {
        // An accepted spec is a failure. An exception of any other type would escape the catch and
        // fail the test.
        try {
            ParseSimSpec(c.spec);
            ADD_FAILURE() << c.spec << " was accepted";
        } catch (const SimSpecError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << c.spec << ": " << message;
            // Every message must fit on one line.
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
    // A name of 225 bytes is refused.
    EXPECT_THROW(ParseSimSpec("kv4410:name=" + std::string(225, 'n')), SimSpecError);
}

}  // namespace
}  // namespace varnel::sim
