/*
 * Builds the texts for the KV5820 setting lists and the status page. The list functions return
 * texts by position. MakeKv5820StatusTexts reads the status block and picks each text with TextAt,
 * so an index past a table falls back to "No Signal" or an empty string instead of failing. The
 * input table it uses follows the output source, and both format lists follow versionLow through
 * UsesExtendedFormatList.
 */
#include "pagelogic/kv5820/kv5820_texts.h"

#include <map>

#include "link/format_codes.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

namespace {

const char* const kNoSignal = "No Signal";

// This looks up the device code, not a list position; any code missing from the map, such as 0,
// shows as "No Signal".
std::string HdmiInputText(std::uint8_t code)
{
    static const std::map<std::uint8_t, std::string> kTexts{
        {47, "480i60"},      {48, "480p60"},  {49, "576i50"},  {50, "576p50"},  {51, "720p24"},  {52, "720p25"},
        {53, "720p30"},      {54, "720p50"},  {55, "720p60"},  {56, "1080i50"}, {57, "1080i60"}, {58, "1080i50"},
        {59, "1080i50euro"}, {60, "1080p24"}, {61, "1080p25"}, {62, "1080p30"}, {63, "1080p50"}, {64, "1080p60"},
    };
    const auto text = kTexts.find(code);
    return text == kTexts.end() ? kNoSignal : text->second;
}

std::vector<std::string> AvInputTexts()
{
    return {"PAL", "NTSC", "SECAM", "NTSC443", "PAL-M", "PAL-N", "PAL-60"};
}

// The status page's older list keeps the trailing blanks of seven texts.
std::vector<std::string> StatusOutputTexts(std::uint8_t versionLow)
{
    // With the extended list, the status page shows exactly the texts of the setting page.
    if (UsesExtendedFormatList(Family::Kv5820, versionLow)) {
        return Kv5820OutputFormatItems(versionLow);
    }
    return {"Follow Input ", "1080p60", "1080p50", "1080p30", "1080p25", "1080p24 ", "1080i60 ", "1080i50",
            "720p60 ",       "720p50",  "720p30 ", "720p25",  "720p24",  "625i50 ",  "525i60 ",  "625i50_Cut"};
}

}  // namespace

// Both lists have "Follow Input" at 0 and 1080p60 at 1, but they differ from position 2 on:
// position 2 is 1080p59.94 in the newer list and 1080p50 in the older one.
std::vector<std::string> Kv5820OutputFormatItems(std::uint8_t versionLow)
{
    if (UsesExtendedFormatList(Family::Kv5820, versionLow)) {
        return {"Follow Input", "1080p60", "1080p59.94", "1080p50",   "1080p30", "1080p29.97", "1080p25",   "1080p24",
                "1080p23.98",   "1080i60", "1080i59.94", "1080i50",   "720p60",  "720p59.94",  "720p50",    "720p30",
                "720p29.97",    "720p25",  "720p24",     "720p23.98", "625i50",  "525i59.94",  "625i50_Cut"};
    }
    return {"Follow Input", "1080p60", "1080p50", "1080p30", "1080p25", "1080p24", "1080i60", "1080i50",
            "720p60",       "720p50",  "720p30",  "720p25",  "720p24",  "625i50",  "525i60",  "625i50_Cut"};
}

std::vector<std::string> Kv5820OutputSourceItems()
{
    return {"HDMI", "AV"};
}

std::vector<std::string> Kv5820AudioSourceItems(std::uint8_t outputSource)
{
    // Only outputSource 0 gives "Follow HDMI"; any other value, not just 1, gives "Follow AV".
    return {outputSource == 0 ? "Follow HDMI" : "Follow AV", "AES/EBU Audio Input", "Analog Audio Input"};
}

std::vector<std::string> Kv5820ImageFlipItems()
{
    return {"Normal", "Horizonal Only", "Vertical Only", "Horizonal & Vertical"};
}

std::vector<std::string> Kv5820FreezeItems()
{
    return {"OFF", "ON"};
}

Kv5820StatusTexts MakeKv5820StatusTexts(const Kv5820State& state)
{
    const Kv5820Settings& status = state.status;
    Kv5820StatusTexts texts;
    texts.name = DisplayName(state.customName, kKv5820Info);
    texts.firmware = FirmwareText(status.versionHigh, status.versionLow);
    // For source 0, inputFormat is a device code looked up in the map. For any other source it is
    // a position among the seven AV standards, so 2 gives "SECAM" and 7 or more gives "No Signal".
    texts.input = status.outputSource == 0 ? HdmiInputText(status.inputFormat)
                                           : TextAt(AvInputTexts(), status.inputFormat, kNoSignal);
    texts.output = TextAt(StatusOutputTexts(status.versionLow), status.outputFormat, kNoSignal);
    // An output source or audio source out of range shows as empty text rather than "No Signal".
    texts.outputSource = TextAt(Kv5820OutputSourceItems(), status.outputSource, "");
    texts.audioSource = TextAt(Kv5820AudioSourceItems(status.outputSource), status.audioSource, "");
    return texts;
}

}  // namespace varnel
