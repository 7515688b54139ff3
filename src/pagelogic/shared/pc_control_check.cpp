/*
 * Helpers for CheckPcControl: one makes the probe name, the other tests whether the kept name can
 * be written back whole.
 */
#include "pagelogic/shared/pc_control_check.h"

namespace varnel {

std::u16string MakeProbeName(const std::u16string& name)
{
    if (name.empty()) {
        return u"abc";
    }
    std::u16string probe = name;
    probe[0] = probe[0] == u'!' ? u'@' : u'!';
    return probe;
}

bool NameIsRestorable(const DeviceLink& link, const std::u16string& name)
{
    using R = StatusReply;
    // The closing mark must sit right after the name, and the size check keeps that read inside
    // the reply.
    const std::size_t closingMark = R::kNameOffset + name.size();
    const bool readWhole = link.reply[R::kNameMarkOffset] == R::kNameMark && closingMark < link.reply.size() &&
                           link.reply[closingMark] == R::kNameMark;
    return readWhole && NameAsSent(name) == name;
}

}  // namespace varnel
