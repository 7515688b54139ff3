#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "link/hid/hid_backend.h"
#include "sim/report_log.h"
#include "sim/sim_box.h"

namespace varnel {

// Simulated boxes behind the same interface as real ones. Each box shows a
// Windows-shaped interface path; every open handle has its own input queue,
// as hidraw gives each open file its own copy of the input reports. Several
// threads may use their own handles at once; the accessors for tests are
// for when they are done.
class SimulatedBackend : public HidBackend {
public:
    explicit SimulatedBackend(std::vector<sim::SimBoxConfig> boxes);

    // Appends every report the boxes receive to `path`: one line per report,
    // the box's 1-based number, a space and the bytes in lowercase hex.
    // Fails when the file cannot be opened.
    Result<> LogReportsTo(const std::string& path);

    std::size_t BoxCount() const { return boxes_.size(); }
    const sim::SimBox& Box(std::size_t index) const { return boxes_.at(index).box; }
    // Every report box `index` received, oldest first.
    const std::vector<std::vector<std::uint8_t>>& Received(std::size_t index) const
    {
        return boxes_.at(index).received;
    }
    void ClearReceived();
    // Pulls box `index` out: it leaves the enumeration and its handles fail.
    void Unplug(std::size_t index);
    const std::string& PathOf(std::size_t index) const { return boxes_.at(index).path; }
    std::size_t OpenHandleCount() const { return open_.size(); }
    // When boxes given arrive=MS or leave=MS are plugged in or pulled out.
    std::vector<std::chrono::steady_clock::time_point> PlugTimes() const;
    // While set, the device list cannot be had, as when the system's HID
    // enumeration fails.
    void FailEnumeration(bool fail) { enumerationFails_ = fail; }

    std::optional<std::vector<HidInterface>> Enumerate() override;
    Result<DeviceHandle> Open(const std::string& path) override;
    void Close(DeviceHandle handle) override;
    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override;
    HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                    std::chrono::milliseconds timeout) override;
    HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Slot {
        sim::SimBox box;
        std::string path;
        std::vector<std::vector<std::uint8_t>> received;
        bool unplugged = false;
    };
    struct PendingReply {
        Clock::time_point due;
        std::vector<std::uint8_t> bytes;
    };
    struct OpenDevice {
        std::size_t box;
        std::deque<PendingReply> input;
    };

    bool IsPresent(std::size_t index) const;

    std::vector<Slot> boxes_;
    std::map<std::uint32_t, OpenDevice> open_;
    std::uint32_t nextHandle_ = 1;
    sim::ReportLog log_;
    Clock::time_point made_ = Clock::now();
    std::mutex mutex_;
    bool enumerationFails_ = false;
};

}  // namespace varnel
