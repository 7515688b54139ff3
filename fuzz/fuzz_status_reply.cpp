// The status-reply decoder on any bytes the box could send.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "link/status_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    varnel::ReplyArea reply{};
    std::copy_n(data, std::min(size, reply.size()), reply.begin());
    varnel::Kv4410State kv4410;
    varnel::Kv5820State kv5820;
    kv4410.customName = u"kept";
    varnel::DecodeStatusReply(reply, kv4410, kv5820, varnel::Trace::Silent());
    // A name never holds more than the reply area could carry.
    if (kv4410.customName.size() > 65 || kv5820.customName.size() > 225) {
        std::abort();
    }
    return 0;
}
