#pragma once

#include <QObject>
#include <QWidget>

namespace varnel {

// Lets the mouse wheel change a list or a slider only while it has the
// keyboard focus, that is after the operator clicked into it: a pointer only
// passing over a control must not change a setting, let alone send it.
// Otherwise the wheel is eaten and nothing moves.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    // Guards `control` (the guard lives as long as it does); the control
    // takes focus by click and Tab, not by the wheel.
    static void Guard(QWidget& control);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace varnel
