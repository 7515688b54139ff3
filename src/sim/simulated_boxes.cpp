/*
 * Builds the boxes a spec names: a spec starting with "replay:" loads the recording named after
 * it, and any other spec is parsed into SimulatedBackend boxes. Either way the report log is
 * started before the result is returned, and only the simulated kind keeps a pointer for its plug
 * times.
 */
#include "sim/simulated_boxes.h"

#include "sim/sim_spec.h"

namespace varnel::sim {

namespace {

constexpr std::string_view kReplay = "replay:";

template <typename Backend>
Result<> StartLog(Backend& backend, const std::string& logPath)
{
    // An empty path turns logging off and counts as success.
    return logPath.empty() ? Result<>() : backend.LogReportsTo(logPath);
}

}  // namespace

Result<SimulatedBoxes> MakeSimulatedBoxes(std::string_view spec, const std::string& logPath,
                                          ReplayBackend::MismatchSink mismatches)
{
    if (spec.starts_with(kReplay)) {
        Result<std::unique_ptr<ReplayBackend>> replay =
            ReplayBackend::Load(std::string(spec.substr(kReplay.size())), std::move(mismatches));
        if (!replay) {
            return Failure{replay.Reason()};
        }
        if (Result<> logging = StartLog(**replay, logPath); !logging) {
            return Failure{logging.Reason()};
        }
        return SimulatedBoxes{std::move(*replay), nullptr};
    }
    auto simulated = std::make_unique<SimulatedBackend>(ParseSimSpec(spec));
    if (Result<> logging = StartLog(*simulated, logPath); !logging) {
        return Failure{logging.Reason()};
    }
    // The raw pointer is taken before the move; moving the unique_ptr moves ownership, not the
    // object, so the pointer stays valid.
    const SimulatedBackend* boxes = simulated.get();
    return SimulatedBoxes{std::move(simulated), boxes};
}

}  // namespace varnel::sim
