/*
 * Binds the link to its backend and trace, with a default pause that sleeps the calling thread.
 */
#include "link/device_link.h"

#include <thread>

namespace varnel {

DeviceLink::DeviceLink(HidBackend& hidBackend, Trace traceLines)
    : backend(hidBackend),
      trace(std::move(traceLines)),
      pause([](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); })
{
}

}  // namespace varnel
