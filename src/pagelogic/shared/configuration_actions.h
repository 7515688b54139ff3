#pragma once

#include <filesystem>

#include "link/apply_mode.h"
#include "link/device_commands.h"
#include "link/device_link.h"
#include "link/result.h"
#include "settings/settings_file.h"

namespace varnel {

// The configuration page's actions, alike for both families. `Family` is
// Kv4410Family or Kv5820Family.

// "Auto Apply" (0) or "Manual Apply" (1); nothing is sent.
template <typename Family>
void SetApplyMode(DeviceLink& link, std::uint8_t mode)
{
    Family::StateOf(link).manualApply = mode;
}

// "Save to Custom1" / "Save to Custom2": the box stores its settings in
// slot 1 or 2. Sent in either mode.
template <typename Family>
ExchangeResult SaveToCustomSlot(DeviceLink& link, std::uint8_t slot)
{
    return Family::SetParameter(link, slot, Family::kSaveToSlotCode);
}

// "Save Settings": the active block and the mode to the settings file.
template <typename Family>
Result<> SaveSettings(DeviceLink& link, const std::filesystem::path& path,
                      FileApplyMode mode = FileApplyMode::WriteInForce)
{
    return SaveSettingsFile(path, Family::StateOf(link), mode);
}

struct [[nodiscard]] LoadOutcome {
    SettingsLoad load;
    ExchangeResult applied;
};

// "Load Settings": the mode and the block of that mode from the file, then
// the whole set to the box.
template <typename Family>
LoadOutcome LoadSettings(DeviceLink& link, const std::filesystem::path& path)
{
    const SettingsLoad load = LoadSettingsFile(path, Family::StateOf(link));
    return {load, Family::Apply(link)};
}

// "Load Defaults": the settings of the active block to 0, then the whole set
// to the box. The other block and the settings file stay as they are.
template <typename Family>
ExchangeResult LoadDefaults(DeviceLink& link)
{
    ClearSettings(ActiveBlock(Family::StateOf(link)));
    return Family::Apply(link);
}

}  // namespace varnel
