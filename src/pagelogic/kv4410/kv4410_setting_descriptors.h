#pragma once

#include <span>

#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

// The KV4410 settings that the output, audio and overlay pages change, each
// with its record field and command. Every visible KV4410 control writes the
// record before it sends.
namespace kv4410_setting {
extern const SettingDescriptor<Kv4410State> kOutputFormat;      // list 1024, 'Q'
extern const SettingDescriptor<Kv4410State> kColorSpace;        // list 1027, 'T'
extern const SettingDescriptor<Kv4410State> kAvOutput;          // list 1029, 'U'
extern const SettingDescriptor<Kv4410State> kDeEmbedding;       // list 1031, 'R'
extern const SettingDescriptor<Kv4410State> kEmbedding;         // radio buttons 1062..1065, 'S'
extern const SettingDescriptor<Kv4410State> kOverlays;          // list 1033 of the overlay page, 'V'
extern const SettingDescriptor<Kv4410State> kVerticalMargin;    // slider 1054, 'X'
extern const SettingDescriptor<Kv4410State> kHorizontalMargin;  // slider 1055, 'Y'
}  // namespace kv4410_setting

std::span<const SettingDescriptor<Kv4410State>* const> Kv4410SettingDescriptors();

// Hidden controls that write the status block only.

// Audio page list 1032: sends 'S' in either mode, then sets status.audioEmbedding.
ExchangeResult ChooseKv4410HdmiAudioSource(DeviceLink& link, std::uint8_t position);
// Configuration page list 1033 "Status Display": sends 'V' in either mode,
// then sets status.overlaysEnable.
ExchangeResult ChooseKv4410StatusDisplay(DeviceLink& link, std::uint8_t position);

// The six overlay flags in record order, from overlayInputFormat on; check
// boxes 1042 to 1047 and codes 0x5C to 0x61 follow the same order.
inline constexpr int kKv4410OverlayFlagCount = 6;
std::uint8_t& Kv4410OverlayFlag(Kv4410Settings& block, int k);
// Check box 1042 + k: the flag goes into status only and, in "Auto Apply",
// to the box.
std::optional<ExchangeResult> SetKv4410OverlayFlag(DeviceLink& link, int k, bool checked);

}  // namespace varnel
