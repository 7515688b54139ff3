// The reader of recordings (--simulate replay:FILE) on any text, and the
// replay of whatever it accepts: every recorded path opened, its reports
// sent back in order and one more, and its replies read until none is left.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sim/replay_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    varnel::Result<varnel::ReplayBackend::Recording> recording = varnel::ReplayBackend::ParseRecording(text);
    if (!recording) {
        return 0;
    }
    const varnel::ReplayBackend::Recording copy = *recording;
    varnel::ReplayBackend backend(std::move(*recording), [](const std::string&) {});
    static_cast<void>(backend.Enumerate());
    for (const auto& [path, script] : copy.scripts) {
        const varnel::Result<varnel::DeviceHandle> handle = backend.Open(path);
        if (!handle) {
            continue;
        }
        static_cast<void>(backend.InputReportLength(*handle));
        std::uint8_t buffer[64];
        for (const varnel::ReplayBackend::Exchange& exchange : script.exchanges) {
            static_cast<void>(backend.Write(*handle, exchange.sent, std::chrono::milliseconds(0)));
            for (std::size_t read = 0; read <= exchange.replies.size(); ++read) {
                const varnel::HidReadResult result = backend.Read(*handle, buffer, std::chrono::milliseconds(0));
                if (result.length > sizeof buffer) {
                    std::abort();
                }
            }
        }
        backend.Close(*handle);
    }
    return 0;
}
