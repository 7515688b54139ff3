#pragma once

#include <span>

#include "panels/shared/setting_control.h"

namespace varnel {

// The KV4410 settings that the output, audio and overlay pages change, each
// with its record field and command. Every visible KV4410 control writes the
// record before it sends.
namespace kv4410_control {
extern const SettingControl<Kv4410State> kOutputFormat;      // list 1024, 'Q'
extern const SettingControl<Kv4410State> kColorSpace;        // list 1027, 'T'
extern const SettingControl<Kv4410State> kAvOutput;          // list 1029, 'U'
extern const SettingControl<Kv4410State> kDeEmbedding;       // list 1031, 'R'
extern const SettingControl<Kv4410State> kEmbedding;         // radio buttons 1062..1065, 'S'
extern const SettingControl<Kv4410State> kOverlays;          // list 1033 of the overlay page, 'V'
extern const SettingControl<Kv4410State> kVerticalMargin;    // slider 1054, 'X'
extern const SettingControl<Kv4410State> kHorizontalMargin;  // slider 1055, 'Y'
}  // namespace kv4410_control

std::span<const SettingControl<Kv4410State>* const> Kv4410SettingControls();

}  // namespace varnel
