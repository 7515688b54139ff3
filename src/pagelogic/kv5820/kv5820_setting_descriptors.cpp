/*
 * Defines the eight KV5820 settings that the output and overlay pages change through
 * ChangeSetting, and lists them in one fixed order. Each descriptor pairs a command-line name with
 * a Kv5820Settings field, a send order, a function that sends one position through
 * SetKv5820Parameter, and a function that gives the list texts. Two lists depend on the record:
 * the output format list on the status block's versionLow, and the audio source list on the active
 * block's output source. The margins have no texts.
 */
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"

#include <array>

#include "link/apply_mode.h"
#include "link/format_codes.h"
#include "pagelogic/kv5820/kv5820_texts.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

namespace {

// Only the positions of the newer list (0..22) are sent; others are stored.
std::optional<ExchangeResult> SendOutputFormat(DeviceLink& link, std::uint8_t position)
{
    // Positions above 22 lie beyond the newer 23-entry list, so nothing is sent and ChangeSetting
    // only writes the record; for example, position 23 returns nothing.
    if (position > 22) {
        return std::nullopt;
    }
    // The code that goes out is not the position itself: EncodeOutputFormat derives it from the
    // family, the position and the status block's versionLow.
    return SetKv5820Parameter(link, EncodeOutputFormat(Family::Kv5820, position, link.kv5820.status.versionLow),
                              kv5820::code::kOutputFormat);
}

// The list length follows the firmware byte in the status block, not the active block.
std::vector<std::string> OutputFormatItems(const Kv5820State& state)
{
    return Kv5820OutputFormatItems(state.status.versionLow);
}

// Entry 0 follows the active block's output source, so this list reads "Follow HDMI" or "Follow
// AV".
std::vector<std::string> AudioSourceItems(const Kv5820State& state)
{
    return Kv5820AudioSourceItems(ActiveBlock(state).outputSource);
}

}  // namespace

namespace kv5820_setting {
const SettingDescriptor<Kv5820State> kOutputFormat{"output-format", &Kv5820Settings::outputFormat, SendOrder::SendFirst,
                                                   SendOutputFormat, OutputFormatItems};
const SettingDescriptor<Kv5820State> kOutputSource{"output-source", &Kv5820Settings::outputSource, SendOrder::SendFirst,
                                                   SendPosition<SetKv5820Parameter, kv5820::code::kOutputSource>,
                                                   FixedItems<Kv5820State, Kv5820OutputSourceItems>};
const SettingDescriptor<Kv5820State> kAudioSource{"audio-source", &Kv5820Settings::audioSource, SendOrder::SendFirst,
                                                  SendPosition<SetKv5820Parameter, kv5820::code::kAudioSource>,
                                                  AudioSourceItems};
// Overlays, image flip and freeze write both blocks before they send, so the box's answer, not the
// chosen position, is what stays in the status block.
const SettingDescriptor<Kv5820State> kOverlays{"overlays", &Kv5820Settings::overlaysEnable, SendOrder::RecordFirst,
                                               SendPosition<SetKv5820Parameter, kv5820::code::kOverlays>,
                                               FixedItems<Kv5820State, OverlaysItems>};
// The margin descriptors have no items function because they take 0..kMarginMax instead of a list
// position.
const SettingDescriptor<Kv5820State> kVerticalMargin{
    "vertical-margin", &Kv5820Settings::verticalMargin, SendOrder::SendFirst,
    SendPosition<SetKv5820Parameter, kv5820::code::kVerticalMargin>, nullptr};
const SettingDescriptor<Kv5820State> kHorizontalMargin{
    "horizontal-margin", &Kv5820Settings::horizontalMargin, SendOrder::SendFirst,
    SendPosition<SetKv5820Parameter, kv5820::code::kHorizontalMargin>, nullptr};
const SettingDescriptor<Kv5820State> kImageFlip{"image-flip", &Kv5820Settings::mirrorImage, SendOrder::RecordFirst,
                                                SendPosition<SetKv5820Parameter, kv5820::code::kImageFlip>,
                                                FixedItems<Kv5820State, Kv5820ImageFlipItems>};
const SettingDescriptor<Kv5820State> kFreeze{"freeze", &Kv5820Settings::screenFreeze, SendOrder::RecordFirst,
                                             SendPosition<SetKv5820Parameter, kv5820::code::kFreeze>,
                                             FixedItems<Kv5820State, Kv5820FreezeItems>};
}  // namespace kv5820_setting

// The array is a function-local static, so the returned span stays valid after the call.
std::span<const SettingDescriptor<Kv5820State>* const> Kv5820SettingDescriptors()
{
    static const std::array<const SettingDescriptor<Kv5820State>*, 8> kControls{
        &kv5820_setting::kOutputFormat, &kv5820_setting::kOutputSource,   &kv5820_setting::kAudioSource,
        &kv5820_setting::kOverlays,     &kv5820_setting::kVerticalMargin, &kv5820_setting::kHorizontalMargin,
        &kv5820_setting::kImageFlip,    &kv5820_setting::kFreeze,
    };
    return kControls;
}

}  // namespace varnel
