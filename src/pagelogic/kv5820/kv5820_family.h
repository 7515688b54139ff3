#pragma once

#include "link/device_commands.h"
#include "link/family.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"
#include "settings/kv5820_settings_file.h"

namespace varnel {

// The KV5820 family as the shared page logic and the tool use it: its row, its
// record, its commands and the settings its pages change.
struct Kv5820Family {
    using State = Kv5820State;

    static constexpr const FamilyInfo& kInfo = kKv5820Info;
    static constexpr std::uint8_t kSaveToSlotCode = kv5820::code::kSaveToSlot;
    // The PC-control check traces the names it keeps, probes, reads back and restores.
    static constexpr bool kTracesProbeNames = true;

    static State& StateOf(DeviceLink& link) { return link.kv5820; }
    static constexpr auto Query = QueryKv5820Status;
    static constexpr auto SetParameter = SetKv5820Parameter;
    static constexpr auto SendName = SendKv5820Name;
    static constexpr auto Apply = ApplyKv5820Settings;
    static constexpr auto SettingDescriptors = Kv5820SettingDescriptors;
};

}  // namespace varnel
