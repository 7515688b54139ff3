// varnelctl on simulated boxes that answer 20 ms late: one box against
// `--device all` over sixteen, which run side by side.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/varnelctl.h"

namespace {

// Runs varnelctl in the same process with the given simulate spec and device choice, timing
// repeated "set overlays OFF" calls on fresh output streams each time. A nonzero exit stops the
// benchmark and reports the tool's error text.
void RunTool(benchmark::State& state, const std::string& spec, const std::string& device)
{
    const std::vector<const char*> argv{"varnelctl",    "--simulate", spec.c_str(), "--device",
                                        device.c_str(), "set",        "overlays",   "OFF"};
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (varnel::RunVarnelctl(static_cast<int>(argv.size()), argv.data(), out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
}

// Builds a comma-separated spec that alternates the two families, each with delay=20. For example,
// Boxes(3) gives "kv4410:delay=20,kv5820:delay=20,kv4410:delay=20".
std::string Boxes(int count)
{
    std::string spec;
    for (int i = 0; i < count; ++i) {
        spec += std::string(spec.empty() ? "" : ",") + (i % 2 == 0 ? "kv4410" : "kv5820") + ":delay=20";
    }
    return spec;
}

void BM_SetOnOneDelayedBox(benchmark::State& state)
{
    RunTool(state, Boxes(1), "1");
}
// Wall-clock time is reported, so the boxes' 20 ms answer delays count in the result.
BENCHMARK(BM_SetOnOneDelayedBox)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetOnAllOfSixteenDelayedBoxes(benchmark::State& state)
{
    RunTool(state, Boxes(16), "all");
}
BENCHMARK(BM_SetOnAllOfSixteenDelayedBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
