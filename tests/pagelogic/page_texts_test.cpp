/*
 * Checks the status texts built from a KV4410 or KV5820 state record, the display name rule and
 * the option lists the pages offer. Each test fills a state, sets raw status bytes and compares
 * the strings that MakeKv4410StatusTexts or MakeKv5820StatusTexts return. Expected strings are
 * matched exactly, trailing blanks included. Several lists depend on the firmware's versionLow
 * byte, so tests change that byte and check the same index again.
 */
#include <gtest/gtest.h>

#include "pagelogic/kv4410/kv4410_texts.h"
#include "pagelogic/kv5820/kv5820_texts.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {
namespace {

TEST(Kv4410StatusTexts, EmptyRecordShowsTheValueZeroTexts)
{
    // A value-initialized state has every status byte zero, so each field shows the text its table
    // holds at index or code 0. The name falls back to the model name because the custom name is
    // empty.
    const Kv4410StatusTexts texts = MakeKv4410StatusTexts(Kv4410State{});
    EXPECT_EQ(texts.name, u"MX-7701");
    EXPECT_EQ(texts.firmware, "Ver 0.0.0.0");
    EXPECT_EQ(texts.sdiInput, "No Signal");
    EXPECT_EQ(texts.hdmiOutput, "Follow Input");
    EXPECT_EQ(texts.avOutput, "NTSC");
    EXPECT_EQ(texts.audioDeEmbedding, "SDI Channel 1-2 ");
    EXPECT_EQ(texts.audioEmbedding, "SDI Channel 1-8 ");
    EXPECT_EQ(texts.colorSpace, "RGB 4:4:4 ");
}

TEST(Kv4410StatusTexts, TablesAndFirmwareLists)
{
    Kv4410State state;
    state.status.versionHigh = 10;
    state.status.versionLow = 43;
    state.status.outputFormat = 2;
    state.status.inputFormat = 39;
    state.status.cvbsOutputType = 2;
    state.status.audioDeEmbedding = 7;
    state.status.audioEmbedding = 4;
    state.status.hdmiOutputType = 3;
    Kv4410StatusTexts texts = MakeKv4410StatusTexts(state);
    // Each version byte shows as its two decimal digits joined by a dot: 10 gives "1.0" and 43
    // gives "4.3".
    EXPECT_EQ(texts.firmware, "Ver 1.0.4.3");
    EXPECT_EQ(texts.hdmiOutput, "1080p50");
    EXPECT_EQ(texts.sdiInput, "1080psf24");
    // cvbsOutputType 2 and audioEmbedding 4 lie past their tables, and for these fields that
    // yields a single blank rather than "No Signal".
    EXPECT_EQ(texts.avOutput, " ");
    EXPECT_EQ(texts.audioDeEmbedding, "SDI Channel 15-16 ");
    EXPECT_EQ(texts.audioEmbedding, " ");
    EXPECT_EQ(texts.colorSpace, "DVI RGB 4:4:4 ");

    // versionLow 44 switches to the longer 22-entry output list, where index 2 is "1080p59.94"
    // instead of "1080p50". Index 22, one past its end, gives "No Signal".
    state.status.versionLow = 44;
    const std::pair<int, const char*> extended[] = {
        {2, "1080p59.94"}, {19, "576i50"}, {20, "480i59.94"}, {21, "576i50_Cut"}, {22, "No Signal"}};
    for (const auto& [index, text] : extended) {
        state.status.outputFormat = static_cast<std::uint8_t>(index);
        EXPECT_EQ(MakeKv4410StatusTexts(state).hdmiOutput, text) << index;
    }
    // Back at 43 the 16-entry list applies: index 16 is past its end and shows "No Signal", while
    // 14 is still in range.
    state.status.versionLow = 43;
    state.status.outputFormat = 16;
    EXPECT_EQ(MakeKv4410StatusTexts(state).hdmiOutput, "No Signal");
    state.status.outputFormat = 14;
    EXPECT_EQ(MakeKv4410StatusTexts(state).hdmiOutput, "480i60");

    // Input codes index a table with gaps: 5 and 6 are neighbours, yet 6 has no format and shows
    // "No Signal", as does 255.
    const std::pair<int, const char*> inputs[] = {{5, "720p24"},   {6, "No Signal"},  {16, "625i50"},    {20, "525i60"},
                                                  {30, "1035i60"}, {55, "1080psf30"}, {255, "No Signal"}};
    for (const auto& [code, text] : inputs) {
        state.status.inputFormat = static_cast<std::uint8_t>(code);
        EXPECT_EQ(MakeKv4410StatusTexts(state).sdiInput, text) << code;
    }
}

TEST(DisplayName, ShortAndFactoryNamesShowTheModel)
{
    // The stored name is replaced by the model name when it equals the factory name exactly or has
    // fewer than two characters. The comparison is case-sensitive, so "kv4410" is shown as stored.
    EXPECT_EQ(DisplayName(u"KV4410", kKv4410Info), u"MX-7701");
    EXPECT_EQ(DisplayName(u"kv4410", kKv4410Info), u"kv4410");
    EXPECT_EQ(DisplayName(u"A", kKv4410Info), u"MX-7701");
    EXPECT_EQ(DisplayName(u"", kKv5820Info), u"MX-7702");
    EXPECT_EQ(DisplayName(u"Ab", kKv5820Info), u"Ab");
}

TEST(Kv5820StatusTexts, EmptyRecordShowsTheOlderListAndHdmi)
{
    const Kv5820StatusTexts texts = MakeKv5820StatusTexts(Kv5820State{});
    EXPECT_EQ(texts.name, u"MX-7702");
    EXPECT_EQ(texts.firmware, "Ver 0.0.0.0");
    EXPECT_EQ(texts.input, "No Signal");
    EXPECT_EQ(texts.output, "Follow Input ");
    EXPECT_EQ(texts.outputSource, "HDMI");
    EXPECT_EQ(texts.audioSource, "Follow HDMI");
}

TEST(Kv5820StatusTexts, InputFollowsTheSourceAndOutputTheFirmware)
{
    Kv5820State state;
    state.status.versionHigh = 10;
    state.status.versionLow = 17;
    // With outputSource 0 the input byte is read as an HDMI code: 56 and 58 both show "1080i50",
    // while 46 below the table and 255 above it show "No Signal".
    const std::pair<int, const char*> hdmi[] = {{47, "480i60"},      {56, "1080i50"}, {58, "1080i50"},
                                                {59, "1080i50euro"}, {64, "1080p60"}, {46, "No Signal"},
                                                {255, "No Signal"}};
    for (const auto& [code, text] : hdmi) {
        state.status.inputFormat = static_cast<std::uint8_t>(code);
        EXPECT_EQ(MakeKv5820StatusTexts(state).input, text) << code;
    }
    // outputSource 1 switches the input byte to the AV table, whose codes start at 0 and end
    // before 7. The same source also picks the "Follow AV" wording for the audio source.
    state.status.outputSource = 1;
    const std::pair<int, const char*> av[] = {{0, "PAL"}, {3, "NTSC443"}, {6, "PAL-60"}, {7, "No Signal"}};
    for (const auto& [code, text] : av) {
        state.status.inputFormat = static_cast<std::uint8_t>(code);
        EXPECT_EQ(MakeKv5820StatusTexts(state).input, text) << code;
    }
    EXPECT_EQ(MakeKv5820StatusTexts(state).firmware, "Ver 1.0.1.7");
    EXPECT_EQ(MakeKv5820StatusTexts(state).outputSource, "AV");
    EXPECT_EQ(MakeKv5820StatusTexts(state).audioSource, "Follow AV");

    // versionLow 17 selects the 23-entry list, so 19 is in range and 23 is one past its end.
    state.status.outputFormat = 19;
    EXPECT_EQ(MakeKv5820StatusTexts(state).output, "720p23.98");
    state.status.outputFormat = 23;
    EXPECT_EQ(MakeKv5820StatusTexts(state).output, "No Signal");
    // versionLow 16 falls back to the 16-entry list, whose entries differ at the same indexes,
    // some with a trailing blank.
    state.status.versionLow = 16;
    const std::pair<int, const char*> older[] = {
        {5, "1080p24 "}, {7, "1080i50"}, {14, "525i60 "}, {15, "625i50_Cut"}, {16, "No Signal"}};
    for (const auto& [index, text] : older) {
        state.status.outputFormat = static_cast<std::uint8_t>(index);
        EXPECT_EQ(MakeKv5820StatusTexts(state).output, text) << index;
    }
    // Source values past their lists, here 2 and 3, yield empty strings.
    state.status.outputSource = 2;
    state.status.audioSource = 3;
    EXPECT_EQ(MakeKv5820StatusTexts(state).outputSource, "");
    EXPECT_EQ(MakeKv5820StatusTexts(state).audioSource, "");
}

TEST(PageLists, FollowTheFirmware)
{
    // The list sizes show where each firmware switch happens: KV4410 grows from 16 to 22 entries
    // at versionLow 44, and KV5820 grows from 16 to 23 entries at 17.
    EXPECT_EQ(Kv4410OutputFormatItems(43).size(), 16u);
    EXPECT_EQ(Kv4410OutputFormatItems(44).size(), 22u);
    EXPECT_EQ(Kv4410OutputFormatItems(44)[20], "480i59.94");
    EXPECT_EQ(Kv5820OutputFormatItems(16).size(), 16u);
    EXPECT_EQ(Kv5820OutputFormatItems(17).size(), 23u);
    EXPECT_EQ(Kv5820OutputFormatItems(16)[13], "625i50");
    // The audio source list takes the output source as its argument and words its first entry
    // after that source.
    EXPECT_EQ(Kv5820AudioSourceItems(0)[0], "Follow HDMI");
    EXPECT_EQ(Kv5820AudioSourceItems(1)[0], "Follow AV");
    EXPECT_EQ(ColourItems()[1], "Bule");
}

}  // namespace
}  // namespace varnel
