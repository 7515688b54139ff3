#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/device_records.h"
#include "settings/settings_file.h"

namespace varnel {

// The KV5820 settings file in the current working directory.
inline constexpr const char* kKv5820SettingsFile = "userSettings_kv5820.ini";

std::optional<std::string> SaveKv5820SettingsFile(const std::filesystem::path& path, const Kv5820State& state);
SettingsLoad LoadKv5820SettingsFile(const std::filesystem::path& path, Kv5820State& state);

}  // namespace varnel
