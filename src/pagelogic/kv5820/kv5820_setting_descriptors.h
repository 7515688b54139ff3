#pragma once

#include <span>

#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

// The KV5820 settings that the output and overlay pages change, each with
// its record field and command. The output page's lists and the margin
// sliders send before they write the record; the overlay page's lists write
// first.
namespace kv5820_setting {
extern const SettingDescriptor<Kv5820State> kOutputFormat;      // list 1085, 0x81
extern const SettingDescriptor<Kv5820State> kOutputSource;      // list 1086, 0x82
extern const SettingDescriptor<Kv5820State> kAudioSource;       // list 1087, 0x83
extern const SettingDescriptor<Kv5820State> kOverlays;          // list 1089, 0x84
extern const SettingDescriptor<Kv5820State> kVerticalMargin;    // slider 1090, 0x85
extern const SettingDescriptor<Kv5820State> kHorizontalMargin;  // slider 1091, 0x86
extern const SettingDescriptor<Kv5820State> kImageFlip;         // list 1033, 0x88
extern const SettingDescriptor<Kv5820State> kFreeze;            // hidden list 1115, 0x89
}  // namespace kv5820_setting

std::span<const SettingDescriptor<Kv5820State>* const> Kv5820SettingDescriptors();

}  // namespace varnel
