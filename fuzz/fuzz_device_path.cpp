// The Windows interface path parser on any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "link/device_path.h"

// Aborts when either parser returns more than the bounds checked here (text over 15 or suffix over
// 63 characters), so the fuzzer records oversized output as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const varnel::DevicePathParts parts = varnel::ParseWindowsDevicePath(path);
    if (parts.text.size() > 15 || parts.suffix.size() > 63) {
        std::abort();
    }
    if (varnel::PartsFromPortPath(path).suffix.size() > 63) {
        std::abort();
    }
    return 0;
}
