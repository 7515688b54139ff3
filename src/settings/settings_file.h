#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "link/apply_mode.h"
#include "link/result.h"
#include "settings/profile_file.h"

namespace varnel {

// One settings field as a settings file stores it.
template <typename Settings>
struct SettingsFileRow {
    const char* section;
    const char* key;
    std::uint8_t Settings::*field;
};

inline constexpr const char* kConfigurationSection = "Page_Func";
inline constexpr const char* kConfigurationKey = "Configuration";

// What Save does with the file's apply mode: write the one in force (the
// panel), or keep what the file holds and write the one in force only into a
// file without one (varnelctl, which has no apply mode of its own).
enum class FileApplyMode { WriteInForce, KeepFiles };

// How a load ended.
enum class LoadStatus {
    Loaded,      // the file held at least one of the family's keys: the mode and the block are read
    NoFile,      // there is no such file: nothing changed
    NoSettings,  // the file holds none of the family's keys: nothing changed
    Unreadable,  // the file could not be read (see `reason`): nothing changed
};

struct SettingsLoad {
    LoadStatus status = LoadStatus::NoFile;
    bool modeChanged = false;  // manualApply now differs from before the load
    std::string reason;        // for Unreadable: why, naming the file
};

// Writes the active block and the apply mode under their keys, keeping every
// other line of the file, under the file's lock. When the file cannot be
// written, the old file stays as it was.
template <typename State, typename Settings>
Result<> SaveSettingsFile(const std::filesystem::path& path, std::span<const SettingsFileRow<Settings>> rows,
                          const State& state, FileApplyMode mode)
{
    return UpdateProfileFile(path, [&](ProfileText& profile) {
        const Settings& block = ActiveBlock(state);
        for (const SettingsFileRow<Settings>& row : rows) {
            profile.Update(row.section, row.key, std::to_string(block.*row.field));
        }
        if (mode == FileApplyMode::WriteInForce || !profile.Read(kConfigurationSection, kConfigurationKey)) {
            profile.Update(kConfigurationSection, kConfigurationKey, std::to_string(state.manualApply));
        }
    });
}

// Reads the apply mode first, then fills the block of that mode, so that
// the values just read are the ones the apply that follows sends; a key the
// file lacks reads as 0. The mode only takes 0 ("Auto Apply") or 1 ("Manual
// Apply"): any other stored number that is not 0 counts as 1. A missing or
// unreadable file, or one that holds none of the family's keys, changes
// nothing.
template <typename State, typename Settings>
SettingsLoad LoadSettingsFile(const std::filesystem::path& path, std::span<const SettingsFileRow<Settings>> rows,
                              State& state)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {LoadStatus::NoFile, false, {}};
    }
    const Result<ProfileText> profile = ReadProfileFile(path);
    if (!profile) {
        return {LoadStatus::Unreadable, false, profile.Reason()};
    }
    const bool holdsSettings = std::any_of(rows.begin(), rows.end(), [&](const SettingsFileRow<Settings>& row) {
        return profile->Read(row.section, row.key).has_value();
    });
    if (!holdsSettings) {
        return {LoadStatus::NoSettings, false, {}};
    }
    const std::uint8_t previousMode = state.manualApply;
    state.manualApply = ProfileByte(profile->Read(kConfigurationSection, kConfigurationKey)) == 0 ? 0 : 1;
    Settings& block = ActiveBlock(state);
    for (const SettingsFileRow<Settings>& row : rows) {
        block.*row.field = ProfileByte(profile->Read(row.section, row.key));
    }
    return {LoadStatus::Loaded, state.manualApply != previousMode, {}};
}

// Sets every setting the file keeps to 0, as Load Defaults does; the
// firmware and input bytes stay.
template <typename Settings>
void ClearSettings(std::span<const SettingsFileRow<Settings>> rows, Settings& block)
{
    for (const SettingsFileRow<Settings>& row : rows) {
        block.*row.field = 0;
    }
}

// Copies every setting the file keeps from `from` to `to`.
template <typename Settings>
void CopySettings(std::span<const SettingsFileRow<Settings>> rows, const Settings& from, Settings& to)
{
    for (const SettingsFileRow<Settings>& row : rows) {
        to.*row.field = from.*row.field;
    }
}

}  // namespace varnel
