/*
 * Produces BoxesChanged signals from two sources. The udev watcher opens a netlink monitor
 * filtered to hidraw devices and reads it whenever a QSocketNotifier reports its descriptor
 * readable. The simulated watcher schedules one single-shot timer for each plug time of a
 * simulated backend. If any udev setup step fails, the constructor returns without a notifier, so
 * nothing is ever read.
 */
#include "app/box_watcher.h"

#include <libudev.h>

#include <chrono>
#include <string_view>

namespace varnel {

UdevBoxWatcher::UdevBoxWatcher(QObject* parent) : BoxWatcher(parent), udev_(udev_new())
{
    if (udev_ == nullptr) {
        return;
    }
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevBoxWatcher::ReadEvents);
}

UdevBoxWatcher::~UdevBoxWatcher()
{
    // The notifier is destroyed first, so it stops watching the monitor's descriptor before the
    // monitor is released.
    notifier_.reset();
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
    }
}

// Every hidraw device that came or went; whether it was a box, the window
// finds out by looking.
void UdevBoxWatcher::ReadEvents()
{
    bool changed = false;
    // Drains every queued event, so several devices behind one activation still produce at most
    // one signal. Events other than add or remove are dropped.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        if (action != nullptr && (std::string_view(action) == "add" || std::string_view(action) == "remove")) {
            changed = true;
        }
        udev_device_unref(device);
    }
    if (changed) {
        emit BoxesChanged();
    }
}

SimulatedBoxWatcher::SimulatedBoxWatcher(const SimulatedBackend& boxes, QObject* parent) : BoxWatcher(parent)
{
    const auto now = std::chrono::steady_clock::now();
    for (const auto& when : boxes.PlugTimes()) {
        // Plug times already in the past give a negative wait, which the clamp below turns into
        // zero.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(when - now);
        // A moment after the change, so that the boxes show it when the window looks.
        QTimer::singleShot(
            std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)) + std::chrono::milliseconds(5),
            this, &BoxWatcher::BoxesChanged);
    }
}

}  // namespace varnel
