#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "link/hid/hid_backend.h"
#include "sim/replay_backend.h"
#include "sim/simulated_backend.h"

namespace varnel::sim {

// The boxes a --simulate spec names: simulated boxes, or with
// "replay:FILE" a recording served back.
struct SimulatedBoxes {
    std::unique_ptr<HidBackend> backend;
    const SimulatedBackend* simulated = nullptr;  // the simulated boxes (for their plug times); null for a replay
};

// Makes the boxes of `spec`, logging every report they receive to `logPath`
// unless it is empty; `mismatches` hears where a replayed program strays
// from its recording. Throws SimSpecError for a spec that cannot be read;
// fails when the log or the recording cannot be opened or read.
Result<SimulatedBoxes> MakeSimulatedBoxes(std::string_view spec, const std::string& logPath,
                                          ReplayBackend::MismatchSink mismatches);

}  // namespace varnel::sim
