/*
 * Wraps another HidBackend and, for each call it forwards, appends one JSON object per line to a
 * file: start, enumerate, open, close, report-length, write and read events. Every forwarded call
 * runs the inner backend first and returns its result unchanged, and the line then records that
 * outcome. Each line starts with t_ms, the milliseconds since start_ rounded to three decimals.
 * Interfaces seen by Enumerate and paths seen at Open are kept in two maps, so later events can
 * name a handle's path and USB ids.
 */
#include "link/hid/recording_backend.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "link/device_records.h"
#include "link/plain_text.h"
#include "link/varnel_version.h"

namespace varnel {

namespace {

using Json = nlohmann::ordered_json;

const char* StatusText(HidStatus status)
{
    switch (status) {
    case HidStatus::Ok: return "ok";
    case HidStatus::TimedOut: return "timed out";
    // NoDevice falls through to the return below, so any value outside the enum also reads as "no
    // device".
    case HidStatus::NoDevice: break;
    }
    return "no device";
}

}  // namespace

Result<std::unique_ptr<RecordingBackend>> RecordingBackend::Create(const std::string& path,
                                                                   std::unique_ptr<HidBackend> inner,
                                                                   const std::string& program)
{
    // Binary mode keeps '\n' from being turned into CRLF.
    std::FILE* file = std::fopen(path.c_str(), "wb");  // the same bytes on every platform
    if (file == nullptr) {
        return Failure{"cannot write the recording " + path + ": " + std::strerror(errno)};
    }
    std::unique_ptr<RecordingBackend> recording(new RecordingBackend(file, std::move(inner)));
    recording->WriteLine(Json{{"event", "start"}, {"program", program}, {"version", kVersionText}});
    return recording;
}

RecordingBackend::RecordingBackend(std::FILE* file, std::unique_ptr<HidBackend> inner)
    : file_(file), inner_(std::move(inner))
{
}

RecordingBackend::~RecordingBackend()
{
    std::fclose(file_);
}

void RecordingBackend::WriteLine(const Json& fields)
{
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - start_;
    // Example: 12.34567 ms times 1000 is 12345.67, which rounds to 12346 and divides back to
    // 12.346.
    Json line{{"t_ms", static_cast<double>(std::llround(since.count() * 1000)) / 1000}};
    // update appends the event fields after t_ms, since ordered_json keeps insertion order.
    line.update(fields);
    // Paths and reasons come from the system and need not be UTF-8.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The lock covers only the print and flush, so lines from different threads never interleave,
    // but since t_ms is taken before the lock, lines can appear slightly out of time order.
    const std::lock_guard lock(mutex_);
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
}

Json RecordingBackend::HandleEvent(const char* event, DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    const auto open = openPaths_.find(static_cast<std::uint32_t>(handle));
    // An unknown handle gives an empty path, and a path that Enumerate never listed gives empty
    // ids.
    const std::string path = open == openPaths_.end() ? std::string() : open->second;
    const auto interface = interfaces_.find(path);
    const std::string ids = interface == interfaces_.end()
                                ? std::string()
                                : UsbIdsText(interface->second.vendorId, interface->second.productId);
    return Json{{"event", event}, {"handle", static_cast<std::uint32_t>(handle)}, {"path", path}, {"ids", ids}};
}

std::optional<std::vector<HidInterface>> RecordingBackend::Enumerate()
{
    std::optional<std::vector<HidInterface>> interfaces = inner_->Enumerate();
    // A failed enumeration is logged with interfaces null, and an empty one as an empty array.
    Json listed = nullptr;
    if (interfaces) {
        listed = Json::array();
        const std::lock_guard lock(mutex_);
        for (const HidInterface& interface : *interfaces) {
            listed.push_back(Json{{"path", interface.path},
                                  {"port", interface.portPath},
                                  {"ids", UsbIdsText(interface.vendorId, interface.productId)},
                                  {"version", interface.versionNumber}});
            // Entries are only added or replaced, never removed, so ids stay known for interfaces
            // that have since gone.
            interfaces_[interface.path] = interface;
        }
    }
    WriteLine(Json{{"event", "enumerate"}, {"interfaces", std::move(listed)}});
    return interfaces;
}

Result<DeviceHandle> RecordingBackend::Open(const std::string& path)
{
    Result<DeviceHandle> handle = inner_->Open(path);
    Json line{{"event", "open"}, {"path", path}};
    // Only a successful open records its handle; a failure logs the reason instead.
    if (handle) {
        line["handle"] = static_cast<std::uint32_t>(*handle);
        const std::lock_guard lock(mutex_);
        openPaths_[static_cast<std::uint32_t>(*handle)] = path;
    } else {
        line["error"] = handle.Reason();
    }
    WriteLine(line);
    return handle;
}

void RecordingBackend::Close(DeviceHandle handle)
{
    // The inner close runs first, yet the path can still be looked up afterwards, because
    // openPaths_ is erased only at the end.
    inner_->Close(handle);
    Json line = HandleEvent("close", handle);
    // Close and report-length lines leave out ids.
    line.erase("ids");
    WriteLine(line);
    const std::lock_guard lock(mutex_);
    openPaths_.erase(static_cast<std::uint32_t>(handle));
}

std::optional<std::size_t> RecordingBackend::InputReportLength(DeviceHandle handle)
{
    const std::optional<std::size_t> length = inner_->InputReportLength(handle);
    Json line = HandleEvent("report-length", handle);
    line.erase("ids");
    line["length"] = length ? Json(*length) : Json(nullptr);
    WriteLine(line);
    return length;
}

HidStatus RecordingBackend::Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                                  std::chrono::milliseconds timeout)
{
    const HidStatus status = inner_->Write(handle, report, timeout);
    Json line = HandleEvent("write", handle);
    // Every write is logged with its full report and timeout, whatever the status.
    line["bytes"] = HexText(report);
    line["timeout_ms"] = timeout.count();
    line["status"] = StatusText(status);
    WriteLine(line);
    return status;
}

HidReadResult RecordingBackend::Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                                     std::chrono::milliseconds timeout)
{
    const HidReadResult result = inner_->Read(handle, buffer, timeout);
    // Timed-out reads are not logged, so polling with short timeouts does not flood the file.
    if (result.status != HidStatus::TimedOut) {
        Json line = HandleEvent("read", handle);
        // Only the bytes actually received are logged, and none on NoDevice.
        line["bytes"] = HexText(buffer.first(result.status == HidStatus::Ok ? result.length : 0));
        line["status"] = StatusText(result.status);
        WriteLine(line);
    }
    return result;
}

}  // namespace varnel
