#pragma once

#include "link/device_commands.h"
#include "link/family.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "settings/kv4410_settings_file.h"

namespace varnel {

// The KV4410 family as the shared page logic and the tool use it: its row, its
// record, its commands and the settings its pages change.
struct Kv4410Family {
    using State = Kv4410State;

    static constexpr const FamilyInfo& kInfo = kKv4410Info;
    static constexpr std::uint8_t kSaveToSlotCode = kv4410::code::kSaveToSlot;
    // The PC-control check traces no names for this family.
    static constexpr bool kTracesProbeNames = false;

    static State& StateOf(DeviceLink& link) { return link.kv4410; }
    static constexpr auto Query = QueryKv4410Status;
    static constexpr auto SetParameter = SetKv4410Parameter;
    static constexpr auto SendName = SendKv4410Name;
    static constexpr auto Apply = ApplyKv4410Settings;
    static constexpr auto SettingDescriptors = Kv4410SettingDescriptors;
};

}  // namespace varnel
