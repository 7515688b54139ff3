#pragma once

#include <string>
#include <vector>

#include "emulation/emulated_boxes.h"
#include "link/device_discovery.h"
#include "link/device_link.h"
#include "link/hid/hidapi_backend.h"
#include "sim/sim_spec.h"

namespace varnel::testing {

// A device link over the real hidapi backend, reaching boxes emulated at the
// kernel boundary. The boxes are made first and go last, so that no handle
// outlives them.
class EmulatedLink {
public:
    explicit EmulatedLink(const std::string& spec,
                          emulation::EmulatedBoxes::Layout layout = emulation::EmulatedBoxes::Layout{})
        : boxes(sim::ParseSimSpec(spec), layout), link(backend, recorder.MakeTrace())
    {
        link.pause = [](std::chrono::milliseconds) {};
    }

    // Scans and opens box `number` (1-based) as a device button would.
    void Select(int number)
    {
        static_cast<void>(ScanDevices(link));
        static_cast<void>(OpenSelectedDevice(link, number));
        recorder.Clear();
    }

    std::vector<std::vector<std::uint8_t>> Received(std::size_t box = 0) const { return boxes.Received(box); }

    emulation::EmulatedBoxes boxes;
    HidapiBackend backend;
    TraceRecorder recorder;
    DeviceLink link;
};

}  // namespace varnel::testing
