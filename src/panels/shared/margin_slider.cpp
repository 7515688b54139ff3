#include "panels/shared/margin_slider.h"

namespace varnel {

MarginSlider::MarginSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 100);
    setTickPosition(QSlider::NoTicks);
    setTickInterval(1);
    setPageStep(10);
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
