#pragma once

#include <filesystem>

#include "link/device_records.h"
#include "link/result.h"
#include "settings/settings_file.h"

namespace varnel {

// The KV4410 family's settings file (its name is in the family's row).
Result<> SaveSettingsFile(const std::filesystem::path& path, const Kv4410State& state,
                          FileApplyMode mode = FileApplyMode::WriteInForce);
SettingsLoad LoadSettingsFile(const std::filesystem::path& path, Kv4410State& state);
// Load Defaults: the settings the file keeps go to 0.
void ClearSettings(Kv4410Settings& block);
// The settings the file keeps, from one block to another.
void CopySettings(const Kv4410Settings& from, Kv4410Settings& to);

}  // namespace varnel
