#pragma once

#include <span>

#include "panels/shared/setting_control.h"

namespace varnel {

// The KV5820 settings that the output and overlay pages change, each with
// its record field and command. The output page's lists and the margin
// sliders send before they write the record; the overlay page's lists write
// first.
namespace kv5820_control {
extern const SettingControl<Kv5820State> kOutputFormat;      // list 1085, 0x81
extern const SettingControl<Kv5820State> kOutputSource;      // list 1086, 0x82
extern const SettingControl<Kv5820State> kAudioSource;       // list 1087, 0x83
extern const SettingControl<Kv5820State> kOverlays;          // list 1089, 0x84
extern const SettingControl<Kv5820State> kVerticalMargin;    // slider 1090, 0x85
extern const SettingControl<Kv5820State> kHorizontalMargin;  // slider 1091, 0x86
extern const SettingControl<Kv5820State> kImageFlip;         // list 1033, 0x88
extern const SettingControl<Kv5820State> kFreeze;            // hidden list 1115, 0x89
}  // namespace kv5820_control

std::span<const SettingControl<Kv5820State>* const> Kv5820SettingControls();

}  // namespace varnel
