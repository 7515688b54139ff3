#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/device_commands.h"
#include "pagelogic/shared/pc_control_check.h"
#include "settings/kv4410_settings_file.h"

namespace varnel {

// What the shared page logic needs to know of the KV4410 family.
struct Kv4410Family {
    using State = Kv4410State;

    static constexpr const char* kName = "KV4410";
    static constexpr const char* kSettingsFile = kKv4410SettingsFile;
    static constexpr std::uint8_t kSaveToSlotCode = kv4410_code::kSaveToSlot;

    static State& StateOf(DeviceLink& link) { return link.kv4410; }
    static ExchangeResult Query(DeviceLink& link) { return QueryKv4410Status(link); }
    static ExchangeResult SetParameter(DeviceLink& link, std::uint8_t value, std::uint8_t code)
    {
        return SetKv4410Parameter(link, value, code);
    }
    static ExchangeResult SendName(DeviceLink& link) { return SendKv4410Name(link); }
    static ExchangeResult Apply(DeviceLink& link) { return ApplyKv4410Settings(link); }
    static PcControlResult CheckPcControl(DeviceLink& link) { return CheckKv4410PcControl(link); }
    static std::optional<std::string> SaveFile(const std::filesystem::path& path, const State& state)
    {
        return SaveKv4410SettingsFile(path, state);
    }
    static SettingsLoad LoadFile(const std::filesystem::path& path, State& state)
    {
        return LoadKv4410SettingsFile(path, state);
    }
    // The fourteen settings that Load Defaults sets to 0.
    static void ClearSettings(Kv4410Settings& block)
    {
        block.outputFormat = 0;
        block.hdmiOutputType = 0;
        block.cvbsOutputType = 0;
        block.audioDeEmbedding = 0;
        block.audioEmbedding = 0;
        block.overlayInputFormat = 0;
        block.overlayOutputFormat = 0;
        block.overlayCvbsOutputType = 0;
        block.overlayHdmiColorSpace = 0;
        block.overlayAudioEmbedding = 0;
        block.overlayAudioDeEmbedding = 0;
        block.overlaysEnable = 0;
        block.verticalMargin = 0;
        block.horizontalMargin = 0;
    }
};

}  // namespace varnel
