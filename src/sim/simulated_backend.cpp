/*
 * Serves SimBox objects through the HidBackend interface. The constructor gives each box a fixed
 * index and path; Open maps a path to a handle, Write hands each report to its box and queues the
 * reply on that handle with a due time, and Read waits until the front reply is due or the timeout
 * passes. One mutex guards the boxes, the handles and the queues in the backend calls, and
 * IsPresent decides at each call whether a box shows up, from its plug times, its report count and
 * Unplug.
 */
#include "sim/simulated_backend.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>

namespace varnel {

namespace {

// A Windows-shaped interface path; the instance part tells boxes apart.
std::string InterfacePath(const sim::SimBoxConfig& config, std::size_t index)
{
    char path[160];
    // Only the last hex field changes from box to box: index 1 gives "2a4c01", the path the
    // --device test passes to pick the second box.
    std::snprintf(path, sizeof path, "\\\\?\\hid#vid_%04x&pid_%04x#7&%x&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  config.vendorId, config.productId, static_cast<unsigned>(0x2a4c00 + index));
    return path;
}

}  // namespace

SimulatedBackend::SimulatedBackend(std::vector<sim::SimBoxConfig> boxes)
{
    boxes_.reserve(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The path is computed before the configuration is moved into the slot, since
        // InterfacePath reads it.
        const std::string path = InterfacePath(boxes[i], i);
        boxes_.push_back(Slot{sim::SimBox(std::move(boxes[i])), path, {}, false});
    }
}

Result<> SimulatedBackend::LogReportsTo(const std::string& path)
{
    return log_.AppendTo(path);
}

void SimulatedBackend::ClearReceived()
{
    // Since IsPresent counts received reports against unplugAfter, clearing them also brings back
    // a box that its unplug count had removed.
    for (Slot& slot : boxes_) {
        slot.received.clear();
    }
}

void SimulatedBackend::Unplug(std::size_t index)
{
    // No call clears the flag, so a box pulled out this way stays gone.
    boxes_.at(index).unplugged = true;
}

bool SimulatedBackend::IsPresent(std::size_t index) const
{
    const Slot& slot = boxes_[index];
    const sim::SimBoxConfig& config = slot.box.Config();
    const Clock::duration since = Clock::now() - made_;
    // The arrival time is inclusive and the leaving time exclusive: with arrive=100 and leave=300
    // the box is present from 100 ms up to just before 300 ms after construction.
    const bool pluggedIn = (!config.arrive || since >= *config.arrive) && (!config.leave || since < *config.leave);
    // Counting received reports: with unplug=2 the box is present before its first and second
    // reports, so Write still takes the second one, and gone from then on; unplug=0 means it never
    // appears.
    return pluggedIn && !slot.unplugged &&
           (!config.unplugAfter || static_cast<int>(slot.received.size()) < *config.unplugAfter);
}

std::vector<SimulatedBackend::Clock::time_point> SimulatedBackend::PlugTimes() const
{
    std::vector<Clock::time_point> times;
    for (const Slot& slot : boxes_) {
        // Times come box by box, arrival before leaving, unsorted; boxes with neither add nothing.
        for (const auto& after : {slot.box.Config().arrive, slot.box.Config().leave}) {
            if (after) {
                times.push_back(made_ + *after);
            }
        }
    }
    return times;
}

std::optional<std::vector<HidInterface>> SimulatedBackend::Enumerate()
{
    const std::lock_guard lock(mutex_);
    if (enumerationFails_) {
        return std::nullopt;
    }
    std::vector<HidInterface> interfaces;
    // Absent boxes are skipped without renumbering, so each path keeps the index it was made with.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (IsPresent(i)) {
            const sim::SimBoxConfig& config = boxes_[i].box.Config();
            interfaces.push_back({PathOf(i), "", config.vendorId, config.productId, config.versionNumber});
        }
    }
    return interfaces;
}

Result<DeviceHandle> SimulatedBackend::Open(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (IsPresent(i) && PathOf(i) == path) {
            // A denied box is found but refused before any handle is issued.
            if (boxes_[i].box.Config().denied) {
                return Failure{"Permission denied"};
            }
            // Handles count up from 1 and are never handed out again, even after Close.
            const std::uint32_t id = nextHandle_++;
            open_.emplace(id, OpenDevice{i, {}});
            return static_cast<DeviceHandle>(id);
        }
    }
    return Failure{"no such device"};
}

void SimulatedBackend::Close(DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    // An unknown handle is ignored; the replies still queued on it are dropped with it.
    open_.erase(static_cast<std::uint32_t>(handle));
}

std::optional<std::size_t> SimulatedBackend::InputReportLength(DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    const auto device = open_.find(static_cast<std::uint32_t>(handle));
    if (device == open_.end() || !IsPresent(device->second.box)) {
        return std::nullopt;
    }
    // One more than the reply length, leaving room for the report id byte the reply does not hold.
    return sim::kSimReplyLength + 1;
}

HidStatus SimulatedBackend::Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                                  std::chrono::milliseconds /*timeout*/)
{
    const std::lock_guard lock(mutex_);
    const auto device = open_.find(static_cast<std::uint32_t>(handle));
    if (device == open_.end() || !IsPresent(device->second.box)) {
        return HidStatus::NoDevice;
    }
    Slot& slot = boxes_[device->second.box];
    // Every report is recorded and logged before the box looks at it, malformed ones included; the
    // log gets the 0-based slot index.
    slot.received.emplace_back(report.begin(), report.end());
    log_.Write(device->second.box, report);
    if (std::optional<std::vector<std::uint8_t>> reply = slot.box.Receive(report)) {
        // The reply is queued with its due time now, so a delay makes it wait in the queue instead
        // of slowing Write.
        device->second.input.push_back({Clock::now() + slot.box.Config().delay, std::move(*reply)});
    }
    return HidStatus::Ok;
}

HidReadResult SimulatedBackend::Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                                     std::chrono::milliseconds timeout)
{
    // The deadline is fixed before taking the lock, so waiting for the mutex counts against the
    // timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    PendingReply reply;
    {
        // Only the thread that uses a handle reads it, so the reply taken
        // here is the one that thread waits for; the others go on meanwhile.
        const std::lock_guard lock(mutex_);
        const auto device = open_.find(static_cast<std::uint32_t>(handle));
        if (device == open_.end()) {
            return {HidStatus::NoDevice, 0};
        }
        std::deque<PendingReply>& input = device->second.input;
        // A reply due after the deadline stays at the front for a later read with a longer
        // timeout; replies already queued are still delivered after the box goes away, and only an
        // empty or not-yet-due queue reports the loss.
        if (input.empty() || input.front().due > deadline) {
            if (!IsPresent(device->second.box)) {
                return {HidStatus::NoDevice, 0};
            }
            // A placeholder with no bytes: the caller sleeps out the timeout and then reports
            // TimedOut.
            reply.due = deadline;
        } else {
            reply = std::move(input.front());
            input.pop_front();
        }
    }
    // Sleeping happens after the lock is released, so other handles go on being served meanwhile.
    std::this_thread::sleep_until(reply.due);
    if (reply.bytes.empty()) {
        return {HidStatus::TimedOut, 0};
    }
    // A buffer shorter than the reply gets only its first bytes.
    const std::size_t length = std::min(reply.bytes.size(), buffer.size());
    std::copy_n(reply.bytes.begin(), length, buffer.begin());
    return {HidStatus::Ok, length};
}

}  // namespace varnel
