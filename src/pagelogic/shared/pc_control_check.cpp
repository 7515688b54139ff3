#include "pagelogic/shared/pc_control_check.h"

#include <chrono>

#include "link/device_commands.h"
#include "link/text_codec.h"

namespace varnel {

namespace {

constexpr std::chrono::milliseconds kNamePause{50};

struct FamilyCommands {
    ExchangeResult (*query)(DeviceLink&);
    ExchangeResult (*sendName)(DeviceLink&);
    std::u16string& (*name)(DeviceLink&);
    bool traceNames;
};

void TraceName(const DeviceLink& link, const FamilyCommands& family, const char* what, const std::u16string& name)
{
    if (family.traceNames) {
        link.trace("%s name %s \n", what, ToUtf8(name).c_str());
    }
}

PcControlResult CheckPcControl(DeviceLink& link, const FamilyCommands& family)
{
    if (family.query(link) != ExchangeResult::Answered) {
        return PcControlResult::NoAnswer;
    }
    std::u16string& name = family.name(link);
    const std::u16string keptName = name;
    TraceName(link, family, "kept", keptName);
    link.pause(kNamePause);

    name = MakeProbeName(name);
    TraceName(link, family, "probe", name);
    link.pause(kNamePause);
    const std::u16string probeName = name;

    family.sendName(link);
    const bool answered = family.query(link) == ExchangeResult::Answered;
    TraceName(link, family, "read back", name);
    const bool tookProbe = answered && name == probeName;
    if (tookProbe || !answered) {
        if (tookProbe) {
            link.pause(kNamePause);
        }
        name = keptName;
        TraceName(link, family, "restored", name);
        family.sendName(link);
    }
    if (!answered) {
        return PcControlResult::NoAnswer;
    }
    return tookProbe ? PcControlResult::TakesCommands : PcControlResult::IgnoresWrites;
}

}  // namespace

std::u16string MakeProbeName(const std::u16string& name)
{
    if (name.empty()) {
        return u"abc";
    }
    std::u16string probe = name;
    probe[0] = probe[0] == u'!' ? u'@' : u'!';
    return probe;
}

PcControlResult CheckKv4410PcControl(DeviceLink& link)
{
    static constexpr FamilyCommands kKv4410{
        QueryKv4410Status, SendKv4410Name, [](DeviceLink& l) -> std::u16string& { return l.kv4410.customName; }, false};
    return CheckPcControl(link, kKv4410);
}

PcControlResult CheckKv5820PcControl(DeviceLink& link)
{
    static constexpr FamilyCommands kKv5820{QueryKv5820Status, SendKv5820Name,
                                            [](DeviceLink& l) -> std::u16string& { return l.kv5820.customName; }, true};
    return CheckPcControl(link, kKv5820);
}

}  // namespace varnel
