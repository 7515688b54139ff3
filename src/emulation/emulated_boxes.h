#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/result.h"
#include "sim/sim_box.h"

namespace varnel::emulation {

// Converter boxes, and a keyboard, emulated at the kernel boundary. A
// umockdev test bed shows each as a USB HID device in sysfs with its
// /dev/hidrawN node, and answers the node's ioctls, reads and writes with the
// box model the simulated backend uses. A program reaches them through the
// unmodified hidapi library when libumockdev-preload is loaded into it
// (umockdev-wrapper) and UMOCKDEV_DIR names the test bed; making the test bed
// sets that variable in this process, for itself and the programs it starts.
//
// The keyboard sits on USB port 1-1, the boxes on 1-2, 1-3, ... in the order
// given. A box's options act as in the simulated backend: pc=off and silent
// through the model; delay holds each reply back; unplug=N pulls the box out
// once the reply to its Nth report has been read; arrive= and leave= plug it
// in and pull it out, with the udev events; denied gives it a node that
// nobody without the power to override file permissions may open.
//
// A box's input reports go to one queue that every open of its node shares
// (hidraw gives each open file a copy); the programs open a box once at a time.
class EmulatedBoxes {
public:
    struct Layout {
        bool keyboard = true;
        // Bytes of each input report, as the boxes' report descriptor declares
        // them; replies are padded with zeros to this length.
        std::size_t inputReportLength = sim::kSimReplyLength;
    };

    // Throws std::runtime_error when the test bed cannot be made.
    explicit EmulatedBoxes(std::vector<sim::SimBoxConfig> boxes);
    EmulatedBoxes(std::vector<sim::SimBoxConfig> boxes, Layout layout);
    ~EmulatedBoxes();
    EmulatedBoxes(const EmulatedBoxes&) = delete;
    EmulatedBoxes& operator=(const EmulatedBoxes&) = delete;

    // Appends every report the boxes receive to `path`, as the simulated
    // backend's log does.
    Result<> LogReportsTo(const std::string& path);

    std::size_t BoxCount() const;
    // The box's node now ("/dev/hidraw2"); it changes when the box is plugged again.
    std::string NodeOf(std::size_t box) const;
    // The box's USB port path ("1-2"); it stays.
    std::string PortOf(std::size_t box) const;
    // Every report box `box` received, oldest first.
    std::vector<std::vector<std::uint8_t>> Received(std::size_t box) const;
    // How often the keyboard's node was opened.
    int KeyboardOpenCount() const;

    // Pulls the box out: its node goes, reads and writes fail, udev says "remove".
    void Unplug(std::size_t box);
    // Plugs the box in again on its own port, under the next hidraw number.
    void Replug(std::size_t box);
    // The box's next write completes only after `hold`, as a stalled device's does.
    void HoldNextWrite(std::size_t box, std::chrono::milliseconds hold);
    // Queues an input report, as a reply that came too late for its exchange.
    void QueueReply(std::size_t box, std::vector<std::uint8_t> report);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace varnel::emulation
