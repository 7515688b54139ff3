/*
 * Wraps a `SimulatedBackend` and hides unplugged paths from `Enumerate`, `Open` and every call on
 * their handles. Each `Read` draws a roll from 0 to 99 from a seeded `std::mt19937`, so one seed
 * always gives the same run. If late replies are queued, a roll below 50 delivers the oldest one.
 * Otherwise rolls 0 to 9 lose the reply, 10 to 19 queue it as late, 20 to 29 return garbage, and
 * the rest deliver it. Every read whose wait runs out adds its timeout to `elapsed_`, writes never
 * advance it, and `longestWait_` keeps the largest timeout asked for.
 */
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>

#include "sim/simulated_backend.h"

namespace varnel::testing {

// Simulated boxes behind a flaky cable: replies go missing, come late (and
// are then read as the answer to a later request), or arrive as garbage, and
// boxes are pulled out and plugged in again. Time is virtual: a wait that
// runs out costs its timeout on the clock, not in real time.
class FaultyBackend : public HidBackend {
public:
    // Holds a reference, so the wrapped backend must outlive this one.
    FaultyBackend(SimulatedBackend& boxes, std::uint32_t seed) : boxes_(boxes), random_(seed) {}

    // Pulls out a present box, or plugs a missing one in again.
    void TogglePlug(std::size_t index)
    {
        // `erase` returns 0 when the path was present, which then pulls the box out. Handles stay
        // tracked by path, so plugging the box back in makes its open handles usable again.
        const std::string& path = boxes_.PathOf(index);
        if (!unplugged_.erase(path)) {
            unplugged_.insert(path);
        }
    }

    std::chrono::milliseconds Elapsed() const { return elapsed_; }
    void ResetClock() { elapsed_ = {}; }
    std::chrono::milliseconds LongestWaitAsked() const { return longestWait_; }
    // Counts handles opened through this wrapper and not yet closed.
    std::size_t OpenHandles() const { return paths_.size(); }

    std::optional<std::vector<HidInterface>> Enumerate() override
    {
        std::optional<std::vector<HidInterface>> interfaces = boxes_.Enumerate();
        if (interfaces) {
            // A missing list is passed through as it is.
            std::erase_if(*interfaces, [this](const HidInterface& hid) { return unplugged_.count(hid.path) != 0; });
        }
        return interfaces;
    }

    Result<DeviceHandle> Open(const std::string& path) override
    {
        if (unplugged_.count(path) != 0) {
            return Failure{"no such device"};
        }
        Result<DeviceHandle> handle = boxes_.Open(path);
        if (handle) {
            // Only successful opens are tracked, and `Gone` treats any untracked handle as gone.
            paths_[*handle] = path;
        }
        return handle;
    }

    void Close(DeviceHandle handle) override
    {
        // Late replies queued for the handle are dropped with it. The wrapped backend is closed
        // even for an untracked handle.
        paths_.erase(handle);
        late_.erase(handle);
        boxes_.Close(handle);
    }

    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override
    {
        return Gone(handle) ? std::nullopt : boxes_.InputReportLength(handle);
    }

    HidStatus Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                    std::chrono::milliseconds timeout) override
    {
        // The timeout is noted even for a gone box. The write is passed on with no wait and costs
        // no virtual time.
        Asked(timeout);
        if (Gone(handle)) {
            return HidStatus::NoDevice;
        }
        return boxes_.Write(handle, report, std::chrono::milliseconds(0));
    }

    HidReadResult Read(DeviceHandle handle, std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override
    {
        Asked(timeout);
        if (Gone(handle)) {
            return {HidStatus::NoDevice, 0};
        }
        // The first read on a handle creates its empty queue.
        std::deque<std::vector<std::uint8_t>>& late = late_[handle];
        // `Roll` is drawn here only when the queue is not empty, so queued replies also change the
        // rolls that follow.
        if (!late.empty() && Roll() < 50) {
            return Deliver(late.front(), buffer, [&] { late.pop_front(); });
        }
        // The box's reply is read into a 256-byte buffer of its own, separate from the caller's
        // buffer.
        std::array<std::uint8_t, 256> reply{};
        const HidReadResult read = boxes_.Read(handle, reply, std::chrono::milliseconds(0));
        // When the box has nothing or fails, the wait counts as used up and the box's status is
        // passed on.
        if (read.status != HidStatus::Ok) {
            elapsed_ += timeout;
            return {read.status, 0};
        }
        const int roll = Roll();
        if (roll < 10) {  // lost
            elapsed_ += timeout;
            return {HidStatus::TimedOut, 0};
        }
        if (roll < 20) {  // comes after its wait
            // The reply is kept and comes back to a later read as if it answered that read's
            // request.
            late.emplace_back(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(read.length));
            elapsed_ += timeout;
            return {HidStatus::TimedOut, 0};
        }
        if (roll < 30) {  // garbage, at times with a valid opening
            // The garbage is 1 to `buffer.size()` random bytes. Rolls 20 to 24 on more than two
            // bytes give it the same two opening bytes as a simulated reply.
            std::vector<std::uint8_t> garbage(1 + random_() % buffer.size());
            for (std::uint8_t& byte : garbage) {
                byte = static_cast<std::uint8_t>(random_());
            }
            if (roll < 25 && garbage.size() > 2) {
                garbage[0] = 0xA5;
                garbage[1] = 0x6C;
            }
            return Deliver(garbage, buffer, [] {});
        }
        // Rolls 30 to 99 deliver the box's reply as read.
        return Deliver({reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(read.length)}, buffer, [] {});
    }

private:
    // A handle is gone if it was never opened here, has been closed, or its path is unplugged.
    bool Gone(DeviceHandle handle) const
    {
        const auto path = paths_.find(handle);
        return path == paths_.end() || unplugged_.count(path->second) != 0;
    }

    void Asked(std::chrono::milliseconds timeout) { longestWait_ = std::max(longestWait_, timeout); }

    int Roll() { return static_cast<int>(random_() % 100); }

    template <typename Done>
    HidReadResult Deliver(const std::vector<std::uint8_t>& bytes, std::span<std::uint8_t> buffer, Done done)
    {
        // The copy is cut to the caller's buffer. `done` runs only after the copy, because for a
        // late reply it pops the very element that `bytes` refers to.
        const std::size_t length = std::min(bytes.size(), buffer.size());
        std::copy_n(bytes.begin(), length, buffer.begin());
        done();
        return {HidStatus::Ok, length};
    }

    SimulatedBackend& boxes_;
    std::mt19937 random_;
    // Paths currently pulled out.
    std::set<std::string> unplugged_;
    // Each open handle mapped to the path it was opened on.
    std::map<DeviceHandle, std::string> paths_;
    // Replies held back per handle, oldest first.
    std::map<DeviceHandle, std::deque<std::vector<std::uint8_t>>> late_;
    // Virtual time spent on waits that ran out since the last `ResetClock`.
    std::chrono::milliseconds elapsed_{0};
    std::chrono::milliseconds longestWait_{0};
};

}  // namespace varnel::testing
