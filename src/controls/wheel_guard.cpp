/*
 * Swallows wheel events on a guarded control unless it has keyboard focus, and lets the control
 * take focus only by click or Tab.
 */
#include "controls/wheel_guard.h"

#include <QEvent>

namespace varnel {

void WheelGuard::Guard(QWidget& control)
{
    control.setFocusPolicy(Qt::StrongFocus);
    control.installEventFilter(new WheelGuard(&control));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel) {
        return false;
    }
    const auto* control = qobject_cast<QWidget*>(watched);
    return control != nullptr && !control->hasFocus();
}

}  // namespace varnel
