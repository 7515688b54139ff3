#pragma once

#include <chrono>
#include <functional>

#include "link/device_records.h"
#include "link/hid/hid_backend.h"
#include "link/protocol.h"
#include "link/trace.h"

namespace varnel {

// Everything the panels and the device commands share for the whole run: the
// backend that reaches the boxes, the device table, both family records and
// the reply area. Its owner (the main window, the command-line tool, a test)
// hands it by reference to whatever needs it.
struct DeviceLink {
    using Pause = std::function<void(std::chrono::milliseconds)>;

    explicit DeviceLink(HidBackend& hidBackend, Trace traceLines = Trace());

    HidBackend& backend;
    Trace trace;
    DeviceTable table;
    Kv4410State kv4410;
    Kv5820State kv5820;
    ReplyArea reply{};
    // The short waits of the status pages' PC-control check; blocks the caller.
    Pause pause;
};

}  // namespace varnel
