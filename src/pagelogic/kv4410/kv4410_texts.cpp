/*
 * Produces the texts the KV4410 pages show: the item lists for the output, color space, AV, audio
 * and embedding controls, and the status page's texts built from the record. The output list
 * depends on versionLow through UsesExtendedFormatList, with 22 items on the extended list and 16
 * otherwise. The status page indexes that same list, so both pages name the box's format alike.
 * Input formats are looked up by device code, and any code not in the table shows "No Signal".
 */
#include "pagelogic/kv4410/kv4410_texts.h"

#include <map>

#include "link/format_codes.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

namespace {

const char* const kNoSignal = "No Signal";

std::string InputText(std::uint8_t code)
{
    // Built once, on first use. Only the listed codes have texts; every other code, zero included,
    // falls through to "No Signal".
    static const std::map<std::uint8_t, std::string> kTexts{
        {5, "720p24"},  {7, "1080p24"},  {9, "720p25"},   {11, "1080p25"},   {13, "720p30"},    {15, "1080p30"},
        {16, "625i50"}, {19, "1080i50"}, {20, "525i60"},  {23, "1080i60"},   {25, "720p50"},    {27, "1080p50"},
        {29, "720p60"}, {30, "1035i60"}, {31, "1080p60"}, {39, "1080psf24"}, {51, "1080psf25"}, {55, "1080psf30"},
    };
    const auto text = kTexts.find(code);
    return text == kTexts.end() ? kNoSignal : text->second;
}

// The status fields' texts end in one blank; a value outside a table shows
// a single blank.
std::vector<std::string> WithBlank(std::vector<std::string> texts)
{
    for (std::string& text : texts) {
        // Each item gets a trailing blank so that these fields match the blank shown for an
        // out-of-table value.
        text += ' ';
    }
    return texts;
}

}  // namespace

std::vector<std::string> Kv4410OutputFormatItems(std::uint8_t versionLow)
{
    if (UsesExtendedFormatList(Family::Kv4410, versionLow)) {
        return {"Follow Input", "1080p60", "1080p59.94", "1080p50", "1080p30",   "1080p29.97", "1080p25", "1080p24",
                "1080p23.98",   "1080i60", "1080i59.94", "1080i50", "720p60",    "720p59.94",  "720p50",  "720p30",
                "720p29.97",    "720p25",  "720p24",     "576i50",  "480i59.94", "576i50_Cut"};
    }
    // On this shorter list position 14 is "480i60" and 15 is "576i50_Cut"; on the extended list
    // those positions hold other formats.
    return {"Follow Input", "1080p60", "1080p50", "1080p30", "1080p25", "1080p24", "1080i60", "1080i50",
            "720p60",       "720p50",  "720p30",  "720p25",  "720p24",  "576i50",  "480i60",  "576i50_Cut"};
}

std::vector<std::string> Kv4410ColorSpaceItems()
{
    return {"RGB 4:4:4", "YUV 4:2:2", "YUV 4:4:4", "DVI RGB 4:4:4"};
}

std::vector<std::string> Kv4410AvOutputItems()
{
    return {"NTSC", "PAL"};
}

std::vector<std::string> Kv4410DeEmbeddingItems()
{
    return {"SDI Channel 1-2",  "SDI Channel 3-4",   "SDI Channel 5-6",   "SDI Channel 7-8",
            "SDI Channel 9-10", "SDI Channel 11-12", "SDI Channel 13-14", "SDI Channel 15-16"};
}

std::vector<std::string> Kv4410EmbeddingItems()
{
    return {"SDI Channel 1-8", "SDI Channel 9-16", "AES/EBU Audio", "Analog Audio"};
}

std::vector<std::string> Kv4410HdmiAudioSourceItems()
{
    return {"Follow SDI", "AES/EBU Audio", "Analog Audio"};
}

std::vector<std::string> Kv4410EmbeddingTargetItems()
{
    return {"HDMI Channel 1-2", "HDMI Channel 3-4", "HDMI Channel 5-6", "HDMI Channel 7-8"};
}

Kv4410StatusTexts MakeKv4410StatusTexts(const Kv4410State& state)
{
    const Kv4410Settings& status = state.status;
    Kv4410StatusTexts texts;
    texts.name = DisplayName(state.customName, kKv4410Info);
    texts.firmware = FirmwareText(status.versionHigh, status.versionLow);
    texts.sdiInput = InputText(status.inputFormat);
    // The status page's own extended list would name 20 and 21 "480i60" and
    // "480i59.94"; it follows the output page's list instead, so that the two
    // pages agree on what the box runs.
    texts.hdmiOutput = TextAt(Kv4410OutputFormatItems(status.versionLow), status.outputFormat, kNoSignal);
    // The AV items carry no trailing blank, unlike the three lists passed through WithBlank.
    texts.avOutput = TextAt(Kv4410AvOutputItems(), status.cvbsOutputType, " ");
    texts.audioDeEmbedding = TextAt(WithBlank(Kv4410DeEmbeddingItems()), status.audioDeEmbedding, " ");
    texts.audioEmbedding = TextAt(WithBlank(Kv4410EmbeddingItems()), status.audioEmbedding, " ");
    texts.colorSpace = TextAt(WithBlank(Kv4410ColorSpaceItems()), status.hdmiOutputType, " ");
    return texts;
}

}  // namespace varnel
