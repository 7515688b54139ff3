/*
 * Drives real HID devices through hidapi, keeping each open device in a map from a growing handle
 * number to its hidapi handle, input report length and any write still running. Open reads the
 * input length from the hidraw report descriptor in sysfs, falling back to kReplyAreaSize, and
 * Enumerate adds the USB port path read from the sysfs link. Write runs hid_write on an async
 * thread and abandons it at the timeout; until that thread ends, Busy makes each read and write on
 * the handle report TimedOut.
 */
#include "link/hid/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <vector>

#include "link/hid/report_descriptor.h"
#include "link/hid/system_hid_backend.h"
#include "link/protocol.h"
#include "link/text_codec.h"

namespace varnel {

namespace {

// /dev/hidrawN -> /sys/class/hidraw/hidrawN/device, which links to the HID
// device below its USB interface, e.g. .../usb1/1-2/1-2.3/1-2.3:1.0/0003:2EE4:001A.0005
std::filesystem::path SysfsDevice(const std::string& path)
{
    const std::filesystem::path node(path);
    // Only paths directly under /dev whose name starts with hidraw map to sysfs; any other path
    // gives an empty result, so callers skip the sysfs lookups.
    if (node.parent_path() != "/dev" || node.filename().string().rfind("hidraw", 0) != 0) {
        return {};
    }
    return std::filesystem::path("/sys/class/hidraw") / node.filename() / "device";
}

// The USB interface's name, "1-2.3:1.0": bus, port chain, configuration and
// interface. It names the port, not the hidraw number, which changes on
// every re-plug.
std::string PortPathOf(const std::string& path)
{
    const std::filesystem::path device = SysfsDevice(path);
    if (device.empty()) {
        return {};
    }
    std::error_code error;
    // canonical follows the device link; a missing node or a failed resolution gives an empty port
    // path.
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    if (error) {
        return {};
    }
    // The resolved path ends at the HID device, whose parent is the USB interface; a parent name
    // without ':' is not an interface name and gives empty.
    const std::string name = resolved.parent_path().filename().string();
    return name.find(':') != std::string::npos ? name : std::string();
}

std::optional<std::size_t> InputLengthOf(const std::string& path)
{
    const std::filesystem::path device = SysfsDevice(path);
    if (device.empty()) {
        return std::nullopt;
    }
    // A file that cannot be opened leaves the descriptor empty, and the result is whatever
    // LongestInputReport answers for that.
    std::ifstream file(device / "report_descriptor", std::ios::binary);
    const std::vector<std::uint8_t> descriptor{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return LongestInputReport(descriptor);
}

}  // namespace

struct HidapiBackend::Device {
    hid_device* hid = nullptr;
    std::size_t inputLength = 0;
    std::future<int> pendingWrite;

    ~Device()
    {
        // hid_close must not run while a worker thread may still be writing to the device, so any
        // pending write is awaited first.
        if (pendingWrite.valid()) {
            pendingWrite.wait();
        }
        hid_close(hid);
    }

    // True while a write that was given up is still under way.
    bool Busy()
    {
        if (!pendingWrite.valid()) {
            return false;
        }
        // A zero wait only polls, so Busy never blocks.
        if (pendingWrite.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            return true;
        }
        // get() consumes the result, leaving the future invalid so later calls return false at
        // once; the abandoned write's outcome is dropped.
        pendingWrite.get();
        return false;
    }
};

// If hid_init fails, initialised_ stays false, and Enumerate and Open then report failure without
// calling hidapi.
HidapiBackend::HidapiBackend() : initialised_(hid_init() == 0) {}

HidapiBackend::~HidapiBackend()
{
    // Clearing the map destroys each device, waiting for its write and closing it, before hid_exit
    // runs.
    open_.clear();
    if (initialised_) {
        hid_exit();
    }
}

HidapiBackend::Device* HidapiBackend::Find(DeviceHandle handle)
{
    // The pointer is used after the lock is released; this holds because calls for one handle,
    // Close included, come from one thread at a time.
    const std::lock_guard lock(mutex_);
    const auto device = open_.find(static_cast<std::uint32_t>(handle));
    return device == open_.end() ? nullptr : device->second.get();
}

std::optional<std::vector<HidInterface>> HidapiBackend::Enumerate()
{
    if (!initialised_) {
        return std::nullopt;
    }
    std::vector<HidInterface> interfaces;
    const std::lock_guard lock(mutex_);
    // Vendor and product 0 ask hidapi for every device.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        if (info->path == nullptr) {
            continue;
        }
        interfaces.push_back(
            {info->path, PortPathOf(info->path), info->vendor_id, info->product_id, info->release_number});
    }
    hid_free_enumeration(list);
    return interfaces;
}

Result<DeviceHandle> HidapiBackend::Open(const std::string& path)
{
    if (!initialised_) {
        return Failure{"hidapi could not be initialised"};
    }
    std::unique_lock lock(mutex_);
    // errno is cleared so that a value left over from an earlier call is not reported as this
    // failure.
    errno = 0;
    hid_device* hid = hid_open_path(path.c_str());
    if (hid == nullptr) {
        const int openErrno = errno;
        const wchar_t* message = hid_error(nullptr);
        std::string reason = message != nullptr ? WideToUtf8(message) : std::string();
        // hidapi's text may be missing, empty or a bare "Success"; in that case errno's text, or a
        // generic reason, is used instead.
        if (reason.empty() || reason == "Success") {
            reason = openErrno != 0 ? std::strerror(openErrno) : "cannot be opened";
        }
        return Failure{reason};
    }
    // The sysfs descriptor read needs no lock, so other opens and lookups are not held up by it.
    lock.unlock();
    auto device = std::make_unique<Device>();
    device->hid = hid;
    device->inputLength = InputLengthOf(path).value_or(kReplyAreaSize);
    lock.lock();
    // Handle numbers start at 1 and only grow, so a closed handle's number is not handed out
    // again.
    const std::uint32_t id = nextHandle_++;
    open_.emplace(id, std::move(device));
    return static_cast<DeviceHandle>(id);
}

void HidapiBackend::Close(DeviceHandle handle)
{
    std::unique_ptr<Device> device;
    {
        const std::lock_guard lock(mutex_);
        const auto found = open_.find(static_cast<std::uint32_t>(handle));
        if (found == open_.end()) {
            return;
        }
        // Moving the device out lets its destructor, which may wait for an abandoned write, run
        // after the lock is released.
        device = std::move(found->second);
        open_.erase(found);
    }
    // Closing may wait for a write that was given up; the others go on meanwhile.
}

std::optional<std::size_t> HidapiBackend::InputReportLength(DeviceHandle handle)
{
    Device* device = Find(handle);
    if (device == nullptr) {
        return std::nullopt;
    }
    return device->inputLength;
}

HidStatus HidapiBackend::Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                               std::chrono::milliseconds timeout)
{
    Device* device = Find(handle);
    if (device == nullptr) {
        return HidStatus::NoDevice;
    }
    if (device->Busy()) {
        return HidStatus::TimedOut;
    }
    // The report is copied into the lambda because the caller's span may be gone before an
    // abandoned write finishes.
    device->pendingWrite =
        std::async(std::launch::async, [hid = device->hid, bytes = std::vector(report.begin(), report.end())] {
            return hid_write(hid, bytes.data(), bytes.size());
        });
    // On timeout the future stays in pendingWrite, which marks the handle busy.
    if (device->pendingWrite.wait_for(timeout) != std::future_status::ready) {
        return HidStatus::TimedOut;
    }
    // A negative hid_write result is treated as the device having gone.
    return device->pendingWrite.get() < 0 ? HidStatus::NoDevice : HidStatus::Ok;
}

HidReadResult HidapiBackend::Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                                  std::chrono::milliseconds timeout)
{
    Device* device = Find(handle);
    if (device == nullptr) {
        return {HidStatus::NoDevice, 0};
    }
    if (device->Busy()) {
        return {HidStatus::TimedOut, 0};
    }
    const int count = hid_read_timeout(device->hid, buffer.data(), buffer.size(), static_cast<int>(timeout.count()));
    if (count < 0) {
        return {HidStatus::NoDevice, 0};
    }
    // hid_read_timeout returns 0 when no report arrived within the timeout.
    if (count == 0) {
        return {HidStatus::TimedOut, 0};
    }
    return {HidStatus::Ok, static_cast<std::size_t>(count)};
}

std::unique_ptr<HidBackend> MakeSystemHidBackend()
{
    return std::make_unique<HidapiBackend>();
}

}  // namespace varnel
