#pragma once

#include <filesystem>

#include "link/device_records.h"
#include "link/result.h"
#include "settings/settings_file.h"

namespace varnel {

// The KV5820 family's settings file (its name is in the family's row).
Result<> SaveSettingsFile(const std::filesystem::path& path, const Kv5820State& state,
                          FileApplyMode mode = FileApplyMode::WriteInForce);
SettingsLoad LoadSettingsFile(const std::filesystem::path& path, Kv5820State& state);
// Load Defaults: the settings the file keeps go to 0.
void ClearSettings(Kv5820Settings& block);
// The settings the file keeps, from one block to another.
void CopySettings(const Kv5820Settings& from, Kv5820Settings& to);

}  // namespace varnel
