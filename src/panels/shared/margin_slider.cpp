#include "panels/shared/margin_slider.h"

#include <QMouseEvent>

#include "controls/wheel_guard.h"

namespace varnel {

MarginSlider::MarginSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 100);
    setTickPosition(QSlider::NoTicks);
    setTickInterval(1);
    setPageStep(10);
    WheelGuard::Guard(*this);
}

// Only the left button moves the slider: a middle click would jump it to a
// margin the box never gets, as only a left-button release sends.
void MarginSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void MarginSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void MarginSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    emit Painted(value());
}

QString MarginText(int value)
{
    return QString::asprintf("%d%%", value);
}

QString PaddedMarginText(int value)
{
    return QString::asprintf("%02d%%", value);
}

}  // namespace varnel
