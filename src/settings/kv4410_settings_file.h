#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/device_records.h"
#include "settings/settings_file.h"

namespace varnel {

// The KV4410 settings file in the current working directory.
inline constexpr const char* kKv4410SettingsFile = "userSettings_kv4410.ini";

std::optional<std::string> SaveKv4410SettingsFile(const std::filesystem::path& path, const Kv4410State& state);
SettingsLoad LoadKv4410SettingsFile(const std::filesystem::path& path, Kv4410State& state);

}  // namespace varnel
