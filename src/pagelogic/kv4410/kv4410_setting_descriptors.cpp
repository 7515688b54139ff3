/*
 * Defines the KV4410 setting descriptors that the shared page logic runs, along with controls
 * outside that table. Each descriptor names its setting, points at its record field, writes the
 * record before sending, and supplies a send function and, for lists, an item function. Most send
 * the chosen position unchanged through SendPosition with the family's parameter code. Output
 * format and vertical margin have their own send functions. The hidden controls send and then
 * write the status record; the overlay flags write it first and send only in Auto Apply.
 */
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"

#include <array>

#include "link/format_codes.h"
#include "pagelogic/kv4410/kv4410_texts.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

namespace {

// Positions above 23 have no device code: they are stored, not sent.
std::optional<ExchangeResult> SendOutputFormat(DeviceLink& link, std::uint8_t position)
{
    // Returning nullopt means no exchange happens, while the position still reaches the record
    // because the descriptor writes it first.
    if (position > 23) {
        return std::nullopt;
    }
    // The list position becomes a device code through versionLow, the same value that chooses
    // which output list the page shows.
    return SetKv4410Parameter(link, EncodeOutputFormat(Family::Kv4410, position, link.kv4410.status.versionLow),
                              kv4410::code::kOutputFormat);
}

std::optional<ExchangeResult> SendVerticalMargin(DeviceLink& link, std::uint8_t position)
{
    // The vertical margin goes through its own command, not the generic parameter send.
    return SetKv4410VerticalMargin(link, position);
}

std::vector<std::string> OutputFormatItems(const Kv4410State& state)
{
    // Items are rebuilt from the record's current versionLow, so the list follows the firmware the
    // record holds.
    return Kv4410OutputFormatItems(state.status.versionLow);
}

}  // namespace

namespace kv4410_setting {
const SettingDescriptor<Kv4410State> kOutputFormat{"output-format", &Kv4410Settings::outputFormat,
                                                   SendOrder::RecordFirst, SendOutputFormat, OutputFormatItems};
const SettingDescriptor<Kv4410State> kColorSpace{
    "hdmi-color-space", &Kv4410Settings::hdmiOutputType, SendOrder::RecordFirst,
    SendPosition<SetKv4410Parameter, kv4410::code::kHdmiColorSpace>, FixedItems<Kv4410State, Kv4410ColorSpaceItems>};
const SettingDescriptor<Kv4410State> kAvOutput{"av-output", &Kv4410Settings::cvbsOutputType, SendOrder::RecordFirst,
                                               SendPosition<SetKv4410Parameter, kv4410::code::kAvOutputType>,
                                               FixedItems<Kv4410State, Kv4410AvOutputItems>};
const SettingDescriptor<Kv4410State> kDeEmbedding{
    "audio-de-embedding", &Kv4410Settings::audioDeEmbedding, SendOrder::RecordFirst,
    SendPosition<SetKv4410Parameter, kv4410::code::kAudioDeEmbedding>, FixedItems<Kv4410State, Kv4410DeEmbeddingItems>};
const SettingDescriptor<Kv4410State> kEmbedding{
    "audio-embedding", &Kv4410Settings::audioEmbedding, SendOrder::RecordFirst,
    SendPosition<SetKv4410Parameter, kv4410::code::kAudioEmbedding>, FixedItems<Kv4410State, Kv4410EmbeddingItems>};
const SettingDescriptor<Kv4410State> kOverlays{"overlays", &Kv4410Settings::overlaysEnable, SendOrder::RecordFirst,
                                               SendPosition<SetKv4410Parameter, kv4410::code::kOverlays>,
                                               FixedItems<Kv4410State, OverlaysItems>};
// A nullptr item function marks a slider control, which has no list.
const SettingDescriptor<Kv4410State> kVerticalMargin{"vertical-margin", &Kv4410Settings::verticalMargin,
                                                     SendOrder::RecordFirst, SendVerticalMargin, nullptr};
const SettingDescriptor<Kv4410State> kHorizontalMargin{
    "horizontal-margin", &Kv4410Settings::horizontalMargin, SendOrder::RecordFirst,
    SendPosition<SetKv4410Parameter, kv4410::code::kHorizontalMargin>, nullptr};
}  // namespace kv4410_setting

std::span<const SettingDescriptor<Kv4410State>* const> Kv4410SettingDescriptors()
{
    // Built once, on first call. The order fixes the order in which callers see the controls.
    static const std::array<const SettingDescriptor<Kv4410State>*, 8> kControls{
        &kv4410_setting::kOutputFormat,   &kv4410_setting::kColorSpace,       &kv4410_setting::kAvOutput,
        &kv4410_setting::kDeEmbedding,    &kv4410_setting::kEmbedding,        &kv4410_setting::kOverlays,
        &kv4410_setting::kVerticalMargin, &kv4410_setting::kHorizontalMargin,
    };
    return kControls;
}

ExchangeResult ChooseKv4410HdmiAudioSource(DeviceLink& link, std::uint8_t position)
{
    // The position is recorded whatever the exchange returned, since the result is not checked
    // before the write.
    const ExchangeResult result = SetKv4410Parameter(link, position, kv4410::code::kAudioEmbedding);
    link.kv4410.status.audioEmbedding = position;
    return result;
}

ExchangeResult ChooseKv4410StatusDisplay(DeviceLink& link, std::uint8_t position)
{
    const ExchangeResult result = SetKv4410Parameter(link, position, kv4410::code::kOverlays);
    link.kv4410.status.overlaysEnable = position;
    return result;
}

std::uint8_t& Kv4410OverlayFlag(Kv4410Settings& block, int k)
{
    // The index k also picks the device code, kOverlayFlagFirst + k, so this order must match the
    // box's code order.
    static constexpr std::array<std::uint8_t Kv4410Settings::*, kv4410::code::kOverlayFlagCount> kFlags{
        &Kv4410Settings::overlayInputFormat,    &Kv4410Settings::overlayOutputFormat,
        &Kv4410Settings::overlayCvbsOutputType, &Kv4410Settings::overlayHdmiColorSpace,
        &Kv4410Settings::overlayAudioEmbedding, &Kv4410Settings::overlayAudioDeEmbedding,
    };
    // at() throws std::out_of_range for k outside 0..5; a negative k converts to a huge index and
    // throws as well.
    return block.*kFlags.at(static_cast<std::size_t>(k));
}

std::optional<ExchangeResult> SetKv4410OverlayFlag(DeviceLink& link, int k, bool checked)
{
    const std::uint8_t value = checked ? 1 : 0;
    // The record gets the flag in both modes, before the mode is checked.
    Kv4410OverlayFlag(link.kv4410.status, k) = value;
    // When manualApply is nonzero, nothing is sent and the caller gets nullopt.
    if (link.kv4410.manualApply != 0) {
        return std::nullopt;
    }
    return SetKv4410Parameter(link, value, static_cast<std::uint8_t>(kv4410::code::kOverlayFlagFirst + k));
}

}  // namespace varnel
