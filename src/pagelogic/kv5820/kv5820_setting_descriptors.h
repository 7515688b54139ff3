#pragma once

#include <span>

#include "pagelogic/shared/setting_descriptor.h"

namespace varnel {

// The KV5820 settings that the output and overlay pages change, each with
// its record field and command. The output page's lists and the margin
// sliders send before they write the record; the overlay page's lists write
// first.
namespace kv5820_setting {
extern const SettingDescriptor<Kv5820State> kOutputFormat;      // output page
extern const SettingDescriptor<Kv5820State> kOutputSource;      // output page
extern const SettingDescriptor<Kv5820State> kAudioSource;       // output page
extern const SettingDescriptor<Kv5820State> kOverlays;          // overlay page
extern const SettingDescriptor<Kv5820State> kVerticalMargin;    // overlay page slider
extern const SettingDescriptor<Kv5820State> kHorizontalMargin;  // overlay page slider
extern const SettingDescriptor<Kv5820State> kImageFlip;         // overlay page
extern const SettingDescriptor<Kv5820State> kFreeze;            // overlay page, hidden
}  // namespace kv5820_setting

std::span<const SettingDescriptor<Kv5820State>* const> Kv5820SettingDescriptors();

}  // namespace varnel
