#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "link/hid/hid_backend.h"

namespace varnel {

// Real boxes through the Windows HID API: SetupAPI lists the HID device
// interfaces, HidD_GetAttributes gives their ids and version, HidP_GetCaps
// the report lengths. Writes and reads are overlapped and waited for at most
// their timeout; one that runs out is cancelled (CancelIo) and waited for,
// so nothing of it is left behind for the next transfer.
//
// The table of open handles is serialised; reads and writes of different
// handles run side by side.
class WindowsHidBackend : public HidBackend {
public:
    WindowsHidBackend() = default;
    ~WindowsHidBackend() override;
    WindowsHidBackend(const WindowsHidBackend&) = delete;
    WindowsHidBackend& operator=(const WindowsHidBackend&) = delete;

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

    std::map<std::uint32_t, std::unique_ptr<Device>> open_;
    std::uint32_t nextHandle_ = 1;
    std::mutex mutex_;
};

}  // namespace varnel
