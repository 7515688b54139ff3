#pragma once

#include <filesystem>
#include <optional>
#include <string>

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
    std::optional<ExchangeResult> applied;  // nothing when nothing was loaded, and so nothing sent
};

// "Load Settings": the mode and the block of that mode from the file, then
// the whole set to the box. A file that is missing, unreadable or without
// any of the family's settings changes nothing and sends nothing: an
// all-zero set would wipe the box.
template <typename Family>
LoadOutcome LoadSettings(DeviceLink& link, const std::filesystem::path& path)
{
    const SettingsLoad load = LoadSettingsFile(path, Family::StateOf(link));
    if (load.status != LoadStatus::Loaded) {
        return {load, std::nullopt};
    }
    return {load, Family::Apply(link)};
}

// Why a load sent nothing, in one line naming the file.
template <typename Family>
std::string LoadRefusal(const SettingsLoad& load, const std::filesystem::path& path)
{
    const std::string tail = "; nothing was loaded or sent";
    switch (load.status) {
    case LoadStatus::NoFile: return "there is no settings file " + path.string() + tail;
    case LoadStatus::NoSettings:
        return path.string() + " holds no " + std::string(Family::kInfo.name) + " settings" + tail;
    case LoadStatus::Unreadable: return load.reason + tail;
    case LoadStatus::Loaded: break;
    }
    return {};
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
