#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "link/hid/hid_backend.h"

namespace varnel {

// Passes every call on to another backend and writes what crossed it to a
// recording: one JSON object per line, each with "t_ms" (milliseconds since
// the recording started) and "event":
//   start         "program", "version"
//   enumerate     "interfaces": [{"path", "port", "ids" ("2ee4:001a"),
//                 "version" (bcdDevice)}], or null when it failed
//   open          "path", "handle", and "error" when it failed
//   report-length "handle", "path", "length" (or null)
//   write         "handle", "path", "ids", "bytes" (hex), "timeout_ms",
//                 "status" ("ok", "timed out" or "no device")
//   read          "handle", "path", "ids", "bytes", "status": a report
//                 received ("ok"), or the device gone ("no device"); reads
//                 that time out are left out
//   close         "handle", "path"
// Lines reach the file at once, so a program that ends abruptly loses none.
// Calls may come from several threads, as the backend's contract allows.
class RecordingBackend : public HidBackend {
public:
    // Records into `path` (made anew) the calls made on `inner`.
    static Result<std::unique_ptr<RecordingBackend>> Create(const std::string& path, std::unique_ptr<HidBackend> inner,
                                                            const std::string& program);
    ~RecordingBackend() override;
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    std::optional<std::vector<HidInterface>> Enumerate() override;
    Result<DeviceHandle> Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override;
    HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                    std::chrono::milliseconds timeout) override;
    HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;

private:
    RecordingBackend(std::FILE* file, std::unique_ptr<HidBackend> inner);

    // Writes one line: the time, then the members of `fields`.
    void WriteLine(const nlohmann::ordered_json& fields);
    // An event about an open handle: its "event", "handle", "path" and "ids".
    nlohmann::ordered_json HandleEvent(const char* event, DeviceHandle handle);

    std::FILE* file_;
    std::unique_ptr<HidBackend> inner_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::map<std::string, HidInterface> interfaces_;  // by path, as last enumerated
    std::map<std::uint32_t, std::string> openPaths_;  // by handle
};

}  // namespace varnel
