#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/device_handle.h"
#include "link/result.h"

namespace varnel {

// One HID interface present on the system.
struct HidInterface {
    std::string path;      // what Open takes
    std::string portPath;  // USB port path (e.g. "1-2.3:1.0") where the platform names one, else empty
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;  // bcdDevice
};

// clang-format 14 would misplace the brace after the attribute.
// clang-format off
enum class [[nodiscard]] HidStatus {
    Ok,
    TimedOut,  // the wait ran out, or the handle is still busy with an earlier transfer
    NoDevice,  // the handle is unknown, closed, or its device has gone
};
// clang-format on

struct [[nodiscard]] HidReadResult {
    HidStatus status = HidStatus::TimedOut;
    std::size_t length = 0;  // bytes placed in the buffer
};

// Raw access to HID devices: real ones through hidapi, or simulated boxes.
// Calls for one handle come from one thread at a time; different handles may
// be used from different threads at once.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Every present interface, or nothing when the enumeration cannot start.
    virtual std::optional<std::vector<HidInterface>> Enumerate() = 0;

    // Opens the interface at `path` for reading and writing; a handle, never
    // DeviceHandle::None, or why it cannot be opened.
    virtual Result<DeviceHandle> Open(const std::string& path) = 0;

    virtual void Close(DeviceHandle handle) = 0;

    // Length of the device's longest input report, report id byte included;
    // nothing when the handle yields no HID capabilities.
    virtual std::optional<std::size_t> InputReportLength(DeviceHandle handle) = 0;

    // Writes one output report, report id at byte 0, waiting at most `timeout`.
    virtual HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                            std::chrono::milliseconds timeout) = 0;

    // Reads one input report, waiting at most `timeout`. Unnumbered reports
    // arrive without their report id byte; a longer report is cut to `buffer`.
    virtual HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                               std::chrono::milliseconds timeout) = 0;
};

}  // namespace varnel
