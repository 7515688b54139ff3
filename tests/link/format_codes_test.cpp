/*
 * Checks how output format indices become wire codes and back, depending on the firmware's
 * versionLow. Codes are translated only from versionLow 44 on the Kv4410 and from 17 on the
 * Kv5820; below that the index and the code are the same number. Decoding searches the table in
 * order and returns the current field when no entry matches.
 */
#include "link/format_codes.h"

#include <gtest/gtest.h>

#include "link/device_records.h"

namespace varnel {
namespace {

// One row: a format index and a firmware versionLow, and the code expected on the wire.
struct EncodeCase {
    Family family;
    int index;
    int versionLow;
    int code;
};

// The threshold shows in pairs: Kv4410 index 2 becomes 0x81 at 44 but stays 2 at 43, and Kv5820
// index 19 becomes 0x8C at 17 but stays 19 at 16.
TEST(EncodeOutputFormat, TranslatesOnlyAboveTheFirmwareThreshold)
{
    const EncodeCase cases[] = {
        {Family::Kv4410, 2, 44, 0x81},  {Family::Kv4410, 2, 43, 2},     {Family::Kv4410, 0, 44, 0x00},
        {Family::Kv4410, 20, 44, 0x0E}, {Family::Kv4410, 21, 44, 0x0F}, {Family::Kv4410, 22, 44, 0x8E},
        {Family::Kv4410, 23, 44, 0x8C}, {Family::Kv5820, 19, 17, 0x8C}, {Family::Kv5820, 19, 16, 19},
        {Family::Kv5820, 2, 17, 0x81},  {Family::Kv5820, 22, 17, 0x0F}, {Family::Kv5820, 23, 17, 0x00},
        {Family::Kv5820, 15, 16, 15},
    };
    for (const EncodeCase& c : cases) {
        EXPECT_EQ(
            EncodeOutputFormat(c.family, static_cast<std::uint8_t>(c.index), static_cast<std::uint8_t>(c.versionLow)),
            c.code)
            << "family " << static_cast<int>(c.family) << " index " << c.index << " versionLow " << c.versionLow;
    }
}

// Indices 24 and above are not in the table, so they pass through unchanged at any firmware, up to
// versionLow 255.
TEST(EncodeOutputFormat, IndexBeyondTheTableGoesOutUntranslated)
{
    for (int index : {24, 44, 255}) {
        const auto i = static_cast<std::uint8_t>(index);
        EXPECT_EQ(EncodeOutputFormat(Family::Kv4410, i, 44), i);
        EXPECT_EQ(EncodeOutputFormat(Family::Kv5820, i, 17), i);
        EXPECT_EQ(EncodeOutputFormat(Family::Kv5820, i, 255), i);
    }
}

// current is the field value that decoding returns when no table entry matches the code.
struct DecodeCase {
    Family family;
    int code;
    int versionLow;
    int current;
    int index;
};

// Kv4410 decoding searches entries 0 to 21 only, so 0x8E and 0x8C keep the current value even
// though entries 22 and 23 encode to them.
TEST(DecodeOutputFormat, FindsTheFirstMatchingEntryOrKeepsTheField)
{
    const DecodeCase cases[] = {
        {Family::Kv4410, 0x8E, 44, 7, 7},     // entries 22 and 23 are not searched
        {Family::Kv4410, 0x8C, 44, 3, 3},     //
        {Family::Kv4410, 0x0F, 44, 0, 21},    //
        {Family::Kv4410, 0x81, 44, 0, 2},     //
        {Family::Kv4410, 0x81, 43, 0, 0x81},  // base list: the code is the index
        {Family::Kv4410, 0x42, 44, 9, 9},     // absent from the table
        {Family::Kv5820, 0x8C, 17, 0, 19},    //
        {Family::Kv5820, 0x00, 17, 5, 0},     // entry 0 matches before entry 23
        {Family::Kv5820, 0x0F, 17, 0, 22},    //
        {Family::Kv5820, 0x8C, 16, 0, 0x8C},  //
        {Family::Kv5820, 0x42, 17, 4, 4},     //
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeOutputFormat(c.family, static_cast<std::uint8_t>(c.code),
                                     static_cast<std::uint8_t>(c.versionLow), static_cast<std::uint8_t>(c.current)),
                  c.index)
            << "family " << static_cast<int>(c.family) << " code " << c.code << " versionLow " << c.versionLow;
    }
}

// The loops stop where a round trip would fail: Kv4410 entries 22 and 23 are not searched. Kv5820
// index 23 encodes to 0x00, which decodes back to entry 0.
TEST(DecodeOutputFormat, UndoesEncodingOfEveryListedIndex)
{
    for (int i = 0; i < 22; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        EXPECT_EQ(DecodeOutputFormat(Family::Kv4410, EncodeOutputFormat(Family::Kv4410, index, 44), 44, 99), index);
    }
    for (int i = 0; i < 23; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        EXPECT_EQ(DecodeOutputFormat(Family::Kv5820, EncodeOutputFormat(Family::Kv5820, index, 17), 17, 99), index);
    }
}

}  // namespace
}  // namespace varnel
