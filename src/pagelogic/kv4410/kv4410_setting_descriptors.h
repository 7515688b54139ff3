#pragma once

#include <span>

#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

// The KV4410 settings that the output, audio and overlay pages change, each
// with its record field and command. Every visible KV4410 control writes the
// record before it sends.
namespace kv4410_setting {
extern const SettingDescriptor<Kv4410State> kOutputFormat;      // output page
extern const SettingDescriptor<Kv4410State> kColorSpace;        // output page
extern const SettingDescriptor<Kv4410State> kAvOutput;          // output page
extern const SettingDescriptor<Kv4410State> kDeEmbedding;       // audio page list
extern const SettingDescriptor<Kv4410State> kEmbedding;         // audio page radio buttons
extern const SettingDescriptor<Kv4410State> kOverlays;          // overlay page
extern const SettingDescriptor<Kv4410State> kVerticalMargin;    // overlay page slider
extern const SettingDescriptor<Kv4410State> kHorizontalMargin;  // overlay page slider
}  // namespace kv4410_setting

std::span<const SettingDescriptor<Kv4410State>* const> Kv4410SettingDescriptors();

// Hidden controls that write the status block only.

// The audio page's HDMI audio source list: sends the audio embedding ('S')
// in either mode, then sets status.audioEmbedding.
ExchangeResult ChooseKv4410HdmiAudioSource(DeviceLink& link, std::uint8_t position);
// The configuration page's "Status Display" list: sends the overlay mode
// ('V') in either mode, then sets status.overlaysEnable.
ExchangeResult ChooseKv4410StatusDisplay(DeviceLink& link, std::uint8_t position);

// The six overlay flags in record order, from overlayInputFormat on; their
// check boxes and codes follow the same order.
std::uint8_t& Kv4410OverlayFlag(Kv4410Settings& block, int k);
// Overlay flag check box k: the flag goes into status only and, in "Auto
// Apply", to the box.
[[nodiscard]] std::optional<ExchangeResult> SetKv4410OverlayFlag(DeviceLink& link, int k, bool checked);

}  // namespace varnel
