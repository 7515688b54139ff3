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

}  // namespace varnel
