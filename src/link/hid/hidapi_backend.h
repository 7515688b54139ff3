#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "link/hid/hid_backend.h"

namespace varnel {

// Real boxes through hidapi (the hidraw backend on Linux).
//
// A hidraw write has no time limit of its own (the kernel allows it five
// seconds), so each write runs on a worker thread and is given up after its
// timeout. A write that was given up cannot be cancelled: its handle refuses
// every further transfer until the write has ended, so hidapi never sees two
// calls for one device at once. Closing such a handle waits for the write.
//
// Enumeration, opening and the table of open handles are serialised (hidapi
// keeps process-wide error text); reads and writes of different handles run
// side by side.
class HidapiBackend : public HidBackend {
public:
    HidapiBackend();
    ~HidapiBackend() override;
    HidapiBackend(const HidapiBackend&) = delete;
    HidapiBackend& operator=(const HidapiBackend&) = delete;

    std::optional<std::vector<HidInterface>> Enumerate() override;
    Result<DeviceHandle> Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override;
    HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                    std::chrono::milliseconds timeout) override;
    HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;

private:
    struct Device;

    Device* Find(DeviceHandle handle);

    bool initialised_ = false;
    std::map<std::uint32_t, std::unique_ptr<Device>> open_;
    std::uint32_t nextHandle_ = 1;
    std::mutex mutex_;
};

}  // namespace varnel
