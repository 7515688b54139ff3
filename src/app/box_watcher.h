#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <vector>

#include "sim/simulated_backend.h"

struct udev;
struct udev_monitor;

namespace varnel {

// Tells the main window that boxes may have been plugged in or pulled out;
// the window looks for itself which.
class BoxWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void BoxesChanged();
};

// Real boxes: a udev monitor on hidraw devices, read when its socket has an
// event. Without udev (a container, say) it watches nothing.
class UdevBoxWatcher : public BoxWatcher {
    Q_OBJECT

public:
    explicit UdevBoxWatcher(QObject* parent = nullptr);
    ~UdevBoxWatcher() override;
    UdevBoxWatcher(const UdevBoxWatcher&) = delete;
    UdevBoxWatcher& operator=(const UdevBoxWatcher&) = delete;

    bool IsWatching() const { return notifier_ != nullptr; }

private:
    void ReadEvents();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Simulated boxes: a timer for each time a box given arrive=MS or leave=MS
// comes or goes.
class SimulatedBoxWatcher : public BoxWatcher {
    Q_OBJECT

public:
    explicit SimulatedBoxWatcher(const SimulatedBackend& boxes, QObject* parent = nullptr);
};

}  // namespace varnel
