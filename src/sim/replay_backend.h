#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid/hid_backend.h"
#include "sim/report_log.h"

namespace varnel {

// Serves a recording made by RecordingBackend back as the boxes it was made
// with. Each interface path keeps its own script: every report the program
// writes must equal the next one recorded for that path, and after it the
// replies recorded before the path's next write come back in order. A
// report that differs, or one more than were recorded, is told to the
// mismatch sink (naming the first differing byte) and the box is gone from
// then on, so the command fails. Enumerations give the recorded lists in
// turn, the last one again once they run out; times are not replayed.
class ReplayBackend : public HidBackend {
public:
    using MismatchSink = std::function<void(const std::string& message)>;

    // Reads the recording at `path`; fails naming the line that cannot be
    // read.
    static Result<std::unique_ptr<ReplayBackend>> Load(const std::string& path, MismatchSink mismatches);

    // Appends every report the boxes receive to `path`, as the simulated
    // boxes' report log does (boxes numbered in the order they were first
    // opened, which is a scan's order).
    Result<> LogReportsTo(const std::string& path);

    std::optional<std::vector<HidInterface>> Enumerate() override;
    Result<DeviceHandle> Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override;
    HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                    std::chrono::milliseconds timeout) override;
    HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;

    // One write as recorded, and what the box did after it.
    struct Exchange {
        std::vector<std::uint8_t> sent;  // empty for what came before the first write
        HidStatus status = HidStatus::Ok;
        std::vector<std::vector<std::uint8_t>> replies;
        bool goneAfter = false;  // a read found the device gone
    };
    // Everything recorded for one interface path.
    struct Script {
        std::size_t number = 0;                         // 0-based, in the order first opened (then the rest)
        std::vector<std::optional<std::string>> opens;  // each open's error, if it failed
        std::optional<std::size_t> inputReportLength;
        std::vector<Exchange> exchanges;  // the first holds what came before any write
    };
    struct Recording {
        std::vector<std::optional<std::vector<HidInterface>>> enumerations;
        std::map<std::string, Script> scripts;
    };

    // The recording in `text`, one JSON object per line; fails naming the
    // first line that is not one of a recording.
    static Result<Recording> ParseRecording(std::string_view text);

    ReplayBackend(Recording recording, MismatchSink mismatches);

private:
    // Where the program is in one path's script.
    struct Progress {
        std::size_t opens = 0;
        std::size_t writes = 0;  // reports written so far
        std::deque<std::vector<std::uint8_t>> input;
        bool goneWhenRead = false;  // reads find the device gone once `input` is empty
        bool gone = false;          // after a mismatch
    };

    // The open handle's path, or nothing.
    const std::string* PathOf(DeviceHandle handle) const;
    // What the program just sent to `path` against the recording; the
    // exchange it matches, or nothing after telling the mismatch.
    const Exchange* Match(const std::string& path, const Script& script, Progress& progress,
                          std::span<const std::uint8_t> report);
    // Queues what the box did after `exchange`.
    static void Follow(const Exchange& exchange, Progress& progress);

    Recording recording_;
    MismatchSink mismatches_;
    std::size_t enumerations_ = 0;
    std::map<std::string, Progress> progress_;        // by path
    std::map<std::uint32_t, std::string> openPaths_;  // by handle
    std::uint32_t nextHandle_ = 1;
    sim::ReportLog log_;
    std::mutex mutex_;
};

}  // namespace varnel
