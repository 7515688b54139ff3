#include "link/hid/windows_hid_backend.h"

// clang-format off: windows.h must come before the headers that build on it,
// and mingw-w64's HID headers declare C functions without saying so.
#include <windows.h>
#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <algorithm>
#include <vector>

#include "link/hid/system_hid_backend.h"
#include "link/windows_error.h"

namespace varnel {

namespace {

std::wstring Widen(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide)
{
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

// The device path of one interface of a SetupAPI device list.
std::wstring InterfacePath(HDEVINFO devices, SP_DEVICE_INTERFACE_DATA& listed)
{
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(devices, &listed, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return {};
    }
    // DWORDs keep the detail record aligned.
    std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (SetupDiGetDeviceInterfaceDetailW(devices, &listed, detail, size, nullptr, nullptr) == 0) {
        return {};
    }
    return detail->DevicePath;
}

// One overlapped transfer: `start` begins it (ReadFile or WriteFile with the
// OVERLAPPED it is given), and it is waited for at most `timeout`, then
// cancelled. After CancelIo the wait goes on until the transfer has really
// ended, so nothing of it is left for the next one; it may have completed
// first. `moved` is how many bytes it moved.
template <typename Start>
HidStatus Transfer(HANDLE file, HANDLE done, std::chrono::milliseconds timeout, DWORD& moved, Start start)
{
    OVERLAPPED transfer{};
    transfer.hEvent = done;
    ResetEvent(done);
    if (start(transfer) == 0 && GetLastError() != ERROR_IO_PENDING) {
        return HidStatus::NoDevice;
    }
    const bool waitRanOut = WaitForSingleObject(done, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0;
    if (waitRanOut) {
        CancelIo(file);
    }
    if (GetOverlappedResult(file, &transfer, &moved, TRUE) != 0) {
        return HidStatus::Ok;
    }
    return waitRanOut ? HidStatus::TimedOut : HidStatus::NoDevice;
}

}  // namespace

struct WindowsHidBackend::Device {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE readDone = nullptr;
    HANDLE writeDone = nullptr;
    std::size_t inputLength = 0;   // report id byte included; 0 when unknown
    std::size_t outputLength = 0;  // likewise
    std::vector<std::uint8_t> input;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        for (HANDLE owned : {file, readDone, writeDone}) {
            if (owned != nullptr && owned != INVALID_HANDLE_VALUE) {
                CloseHandle(owned);
            }
        }
    }
};

std::unique_ptr<HidBackend> MakeSystemHidBackend()
{
    return std::make_unique<WindowsHidBackend>();
}

WindowsHidBackend::~WindowsHidBackend() = default;

std::optional<std::vector<HidInterface>> WindowsHidBackend::Enumerate()
{
    GUID hidClass{};
    HidD_GetHidGuid(&hidClass);
    const HDEVINFO devices = SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::vector<HidInterface> interfaces;
    SP_DEVICE_INTERFACE_DATA listed{};
    listed.cbSize = sizeof listed;
    for (DWORD index = 0; SetupDiEnumDeviceInterfaces(devices, nullptr, &hidClass, index, &listed) != 0; ++index) {
        const std::wstring path = InterfacePath(devices, listed);
        if (path.empty()) {
            continue;
        }
        // Opened without access: enough for the attributes, even where
        // reading and writing are not allowed (keyboards, say).
        const HANDLE file =
            CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            continue;
        }
        HIDD_ATTRIBUTES attributes{};
        attributes.Size = sizeof attributes;
        if (HidD_GetAttributes(file, &attributes) != 0) {
            interfaces.push_back(
                {Narrow(path), "", attributes.VendorID, attributes.ProductID, attributes.VersionNumber});
        }
        CloseHandle(file);
    }
    SetupDiDestroyDeviceInfoList(devices);
    return interfaces;
}

Result<DeviceHandle> WindowsHidBackend::Open(const std::string& path)
{
    auto device = std::make_unique<Device>();
    device->file = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (device->file == INVALID_HANDLE_VALUE) {
        return Failure{WindowsErrorText(GetLastError())};
    }
    device->readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    device->writeDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (device->readDone == nullptr || device->writeDone == nullptr) {
        return Failure{WindowsErrorText(GetLastError())};
    }
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (HidD_GetPreparsedData(device->file, &preparsed) != 0) {
        HIDP_CAPS caps{};
        if (HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS) {
            device->inputLength = caps.InputReportByteLength;
            device->outputLength = caps.OutputReportByteLength;
        }
        HidD_FreePreparsedData(preparsed);
    }
    device->input.resize(std::max<std::size_t>(device->inputLength, 1));

    const std::lock_guard lock(mutex_);
    const std::uint32_t id = nextHandle_++;
    open_.emplace(id, std::move(device));
    return static_cast<DeviceHandle>(id);
}

WindowsHidBackend::Device* WindowsHidBackend::Find(DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(static_cast<std::uint32_t>(handle));
    return found == open_.end() ? nullptr : found->second.get();
}

void WindowsHidBackend::Close(DeviceHandle handle)
{
    std::unique_ptr<Device> device;
    const std::lock_guard lock(mutex_);
    const auto found = open_.find(static_cast<std::uint32_t>(handle));
    if (found != open_.end()) {
        device = std::move(found->second);
        open_.erase(found);
    }
}

std::optional<std::size_t> WindowsHidBackend::InputReportLength(DeviceHandle handle)
{
    const Device* device = Find(handle);
    if (device == nullptr || device->inputLength == 0) {
        return std::nullopt;
    }
    return device->inputLength;
}

HidStatus WindowsHidBackend::Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                                   std::chrono::milliseconds timeout)
{
    Device* device = Find(handle);
    if (device == nullptr) {
        return HidStatus::NoDevice;
    }
    // Windows takes exactly the output report's length; a shorter report is
    // padded with zeros, as hidraw pads it.
    std::vector<std::uint8_t> bytes(report.begin(), report.end());
    bytes.resize(std::max(bytes.size(), device->outputLength), 0);
    DWORD written = 0;
    return Transfer(device->file, device->writeDone, timeout, written, [&](OVERLAPPED& transfer) {
        return WriteFile(device->file, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &transfer);
    });
}

HidReadResult WindowsHidBackend::Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                                      std::chrono::milliseconds timeout)
{
    Device* device = Find(handle);
    if (device == nullptr) {
        return {HidStatus::NoDevice, 0};
    }
    DWORD got = 0;
    const HidStatus status = Transfer(device->file, device->readDone, timeout, got, [&](OVERLAPPED& transfer) {
        return ReadFile(device->file, device->input.data(), static_cast<DWORD>(device->input.size()), nullptr,
                        &transfer);
    });
    if (status != HidStatus::Ok) {
        return {status, 0};
    }
    // Windows puts the report id first, 0 for an unnumbered report; those
    // arrive without it, as hidraw gives them.
    std::span<const std::uint8_t> received(device->input.data(), got);
    if (!received.empty() && received.front() == 0) {
        received = received.subspan(1);
    }
    const std::size_t length = std::min(received.size(), buffer.size());
    std::copy_n(received.begin(), length, buffer.begin());
    return {HidStatus::Ok, length};
}

}  // namespace varnel
