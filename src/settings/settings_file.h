#pragma once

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

struct SettingsLoad {
    bool fileRead = false;     // false: the file was missing or unreadable, and every key read as 0
    bool modeChanged = false;  // manualApply now differs from before the load
};

// Writes the active block and the apply mode under their keys, keeping every
// other line of the file. When the file cannot be written, the old file
// stays as it was.
template <typename State, typename Settings>
Result<> SaveSettingsFile(const std::filesystem::path& path, std::span<const SettingsFileRow<Settings>> rows,
                          const State& state, FileApplyMode mode)
{
    Result<ProfileText> profile = ReadProfileFile(path);
    if (!profile) {
        return Failure{profile.Reason() + ", so it is left as it is"};
    }
    const Settings& block = ActiveBlock(state);
    for (const SettingsFileRow<Settings>& row : rows) {
        profile->Update(row.section, row.key, std::to_string(block.*row.field));
    }
    if (mode == FileApplyMode::WriteInForce || !profile->Read(kConfigurationSection, kConfigurationKey)) {
        profile->Update(kConfigurationSection, kConfigurationKey, std::to_string(state.manualApply));
    }
    return WriteProfileFile(path, profile->Text());
}

// Reads the apply mode first, then fills the block of that mode, so that
// the values just read are the ones the apply that follows sends. The mode
// only takes 0 ("Auto Apply") or 1 ("Manual Apply"): any other stored
// number that is not 0 counts as 1.
template <typename State, typename Settings>
SettingsLoad LoadSettingsFile(const std::filesystem::path& path, std::span<const SettingsFileRow<Settings>> rows,
                              State& state)
{
    const Result<ProfileText> profile = ReadProfileFile(path);
    const ProfileText empty;
    const ProfileText& text = profile ? *profile : empty;
    std::error_code error;
    const bool fileRead = profile && std::filesystem::exists(path, error);

    const std::uint8_t previousMode = state.manualApply;
    state.manualApply = ProfileByte(text.Read(kConfigurationSection, kConfigurationKey)) == 0 ? 0 : 1;
    Settings& block = ActiveBlock(state);
    for (const SettingsFileRow<Settings>& row : rows) {
        block.*row.field = ProfileByte(text.Read(row.section, row.key));
    }
    return {fileRead, state.manualApply != previousMode};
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

}  // namespace varnel
