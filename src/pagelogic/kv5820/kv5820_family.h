#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/device_commands.h"
#include "pagelogic/shared/pc_control_check.h"
#include "settings/kv5820_settings_file.h"

namespace varnel {

// What the shared page logic needs to know of the KV5820 family.
struct Kv5820Family {
    using State = Kv5820State;

    static constexpr const char* kName = "KV5820";
    static constexpr const char* kSettingsFile = kKv5820SettingsFile;
    static constexpr std::uint8_t kSaveToSlotCode = kv5820_code::kSaveToSlot;

    static State& StateOf(DeviceLink& link) { return link.kv5820; }
    static ExchangeResult Query(DeviceLink& link) { return QueryKv5820Status(link); }
    static ExchangeResult SetParameter(DeviceLink& link, std::uint8_t value, std::uint8_t code)
    {
        return SetKv5820Parameter(link, value, code);
    }
    static ExchangeResult SendName(DeviceLink& link) { return SendKv5820Name(link); }
    static ExchangeResult Apply(DeviceLink& link) { return ApplyKv5820Settings(link); }
    static PcControlResult CheckPcControl(DeviceLink& link) { return CheckKv5820PcControl(link); }
    static std::optional<std::string> SaveFile(const std::filesystem::path& path, const State& state)
    {
        return SaveKv5820SettingsFile(path, state);
    }
    static SettingsLoad LoadFile(const std::filesystem::path& path, State& state)
    {
        return LoadKv5820SettingsFile(path, state);
    }
    // The eight settings that Load Defaults sets to 0; the version bytes and
    // the input format stay.
    static void ClearSettings(Kv5820Settings& block)
    {
        block.outputFormat = 0;
        block.outputSource = 0;
        block.audioSource = 0;
        block.overlaysEnable = 0;
        block.verticalMargin = 0;
        block.horizontalMargin = 0;
        block.mirrorImage = 0;
        block.screenFreeze = 0;
    }
};

}  // namespace varnel
