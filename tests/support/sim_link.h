#pragma once

#include <string>
#include <vector>

#include "link/device_discovery.h"
#include "link/device_link.h"
#include "sim/simulated_backend.h"
#include "support/frames.h"
#include "sim/sim_spec.h"

namespace varnel::testing {

// A device link over simulated boxes, with its trace captured and the pauses
// of the PC-control check recorded instead of slept.
class SimLink {
public:
    explicit SimLink(const std::string& spec) : SimLink(sim::ParseSimSpec(spec)) {}

    explicit SimLink(std::vector<sim::SimBoxConfig> boxes)
        : backend(std::move(boxes)), link(backend, recorder.MakeTrace())
    {
        link.pause = [this](std::chrono::milliseconds duration) { pauses.push_back(duration); };
    }

    // Scans and opens box `number` (1-based) as a device button would.
    void Select(int number)
    {
        static_cast<void>(ScanDevices(link));
        static_cast<void>(OpenSelectedDevice(link, number));
        backend.ClearReceived();
        recorder.Clear();
    }

    const std::vector<std::vector<std::uint8_t>>& Received(std::size_t box = 0) const { return backend.Received(box); }

    std::string TraceText() const { return recorder.Text(); }

    TraceRecorder recorder;
    SimulatedBackend backend;
    DeviceLink link;
    std::vector<std::chrono::milliseconds> pauses;
};

}  // namespace varnel::testing
