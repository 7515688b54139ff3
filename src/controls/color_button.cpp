/*
 * Paints a QAbstractButton as a filled rounded rectangle in the colour of a four-value state, with
 * the caption centred on it. Enter, leave, move, press and release events set that state through
 * SetState, which repaints. Focus changes only repaint, so the focus mark appears or goes.
 * Painting reads the state and switches it to Disabled while the widget is disabled.
 */
#include "controls/color_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/focus_mark.h"

namespace varnel {

ColorButton::ColorButton(QWidget* parent) : QAbstractButton(parent)
{
    // Tracking delivers move events with no button held, not only while dragging.
    setMouseTracking(true);
}

void ColorButton::SetState(ColorButtonState newState)
{
    // state is public and may also be set directly; this path adds the update() that schedules a
    // repaint.
    state = newState;
    update();
}

void ColorButton::enterEvent(QEnterEvent* event)
{
    SetState(ColorButtonState::Hover);
    QAbstractButton::enterEvent(event);
}

void ColorButton::leaveEvent(QEvent* event)
{
    SetState(ColorButtonState::Normal);
    QAbstractButton::leaveEvent(event);
}

// While the button is held, the pointer leaving it ends the hover at once,
// even before the button is released.
void ColorButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        if (state != ColorButtonState::Normal) {
            SetState(ColorButtonState::Normal);
        }
    } else if (state == ColorButtonState::Normal) {
        SetState(ColorButtonState::Hover);
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ColorButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        SetState(ColorButtonState::Down);
    }
    QAbstractButton::mousePressEvent(event);
}

void ColorButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Release gives Hover even with the pointer outside; the next move then sets Normal.
        SetState(ColorButtonState::Hover);
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void ColorButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    update();
}

void ColorButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void ColorButton::paintEvent(QPaintEvent* /*event*/)
{
    if (!isEnabled()) {
        // Disabled is written into state and stays there until a later mouse event sets another
        // state.
        state = ColorButtonState::Disabled;
    }
    QRgb face = normalColor;
    switch (state) {
    case ColorButtonState::Normal: face = normalColor; break;
    case ColorButtonState::Down: face = downColor; break;
    case ColorButtonState::Hover: face = hoverColor; break;
    case ColorButtonState::Disabled: face = disabledColor; break;
    }
    QPainter painter(this);
    painter.setPen(QColor(face));
    painter.setBrush(QColor(face));
    // A 3 x 3 corner ellipse over the whole client area.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -1), 1.5, 1.5);
    if (hasFocus()) {
        PaintFocusMark(painter, rect(), QColor(textColor));
    }

    const QString caption = text();
    if (caption.isEmpty()) {
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(caption);
    const int textHeight = metrics.height();
    painter.setPen(QColor(textColor));
    // Each size is halved on its own: in a 75-wide button a 40-wide caption starts at 37 - 20 =
    // 17. drawText takes a baseline point, so the ascent is added below.
    const QPoint topLeft(width() / 2 - textWidth / 2, height() / 2 - textHeight / 2);
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), caption);
}

}  // namespace varnel
