// The device link's own costs: frames, reply decoding, one command end to end
// against a simulated box that answers at once, and a scan over 128 boxes.
#include <benchmark/benchmark.h>

#include "link/device_commands.h"
#include "link/device_discovery.h"
#include "sim/simulated_backend.h"
#include "link/report_frame.h"
#include "link/status_reply.h"
#include "sim/sim_spec.h"

namespace varnel {
namespace {

// The frame is reused across iterations, and DoNotOptimize keeps each build from being dropped.
void BM_BuildParameterFrame(benchmark::State& state)
{
    ReportFrame frame{};
    for (auto _ : state) {
        BuildKv5820ParameterFrame(frame, 0x85, 37);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BuildParameterFrame);

void BM_BuildNameFrame(benchmark::State& state)
{
    // The name ends with an explicit zero byte, which is passed to the frame builder like the
    // other bytes.
    const std::vector<std::uint8_t> name{'S', 't', 'u', 'd', 'i', 'o', ' ', 'A', 0};
    ReportFrame frame{};
    for (auto _ : state) {
        BuildKv4410NameFrame(frame, name);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BuildNameFrame);

void BM_BuildApplyFrame(benchmark::State& state)
{
    const SettingsSet settings{0x81, 1, 2, 3, 1, 2, 37, 100};
    ReportFrame frame{};
    for (auto _ : state) {
        BuildKv4410ApplyFrame(frame, settings);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BuildApplyFrame);

// Builds the reply that the decoder benchmark feeds in. It sets bytes 1 and 2 and the code at 18,
// writes eleven status bytes from offset 19 (through 29), and copies the name text with its '#'
// marks from offset 30.
ReplyArea StatusReplyOf(std::uint8_t code)
{
    ReplyArea reply{};
    reply[1] = 0xA5;
    reply[2] = 0x6C;
    reply[18] = code;
    const std::uint8_t status[] = {12, 44, 23, 0x81, 5, 2, 1, 1, 2, 37, 100};
    std::copy(std::begin(status), std::end(status), reply.begin() + 19);
    const char name[] = "#Studio A#";
    // end() - 1 drops the literal's terminating zero, so exactly ten bytes land at offsets 30 to
    // 39.
    std::copy(std::begin(name), std::end(name) - 1, reply.begin() + 30);
    return reply;
}

void BM_DecodeReply(benchmark::State& state)
{
    const ReplyArea reply = StatusReplyOf(static_cast<std::uint8_t>(state.range(0)));
    Kv4410State kv4410;
    Kv5820State kv5820;
    const Trace silent = Trace::Silent();
    for (auto _ : state) {
        DecodeStatusReply(reply, kv4410, kv5820, silent);
        benchmark::DoNotOptimize(kv4410);
        benchmark::DoNotOptimize(kv5820);
    }
}
// Each reply is decoded once with code 0x50 and once with code 0x80, and the results are reported
// under the argument name "code".
BENCHMARK(BM_DecodeReply)->Arg(0x50)->Arg(0x80)->ArgName("code");

void BM_CommandEndToEnd(benchmark::State& state)
{
    // Setup stays outside the loop. The scan finds the single simulated box, which is selected as
    // entry 1 and opened, so each iteration times only one SetKv4410Parameter exchange.
    SimulatedBackend backend(sim::ParseSimSpec("kv4410:name=Studio A"));
    DeviceLink link(backend, Trace::Silent());
    static_cast<void>(ScanDevices(link));
    link.table.selectedIndex = 1;
    OpenDevice(link, link.table.Entry(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SetKv4410Parameter(link, 2, 0x56));
        // ClearReceived runs inside the timed loop, so its cost is counted with each command.
        backend.ClearReceived();
    }
}
BENCHMARK(BM_CommandEndToEnd);

void BM_Scan128Boxes(benchmark::State& state)
{
    // Uses 128 copies of the default kv5820 configuration, and each iteration rescans all of them
    // through the same link.
    SimulatedBackend backend(std::vector<sim::SimBoxConfig>(128, sim::DefaultBoxConfig(Family::Kv5820)));
    DeviceLink link(backend, Trace::Silent());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanDevices(link));
    }
}
BENCHMARK(BM_Scan128Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
