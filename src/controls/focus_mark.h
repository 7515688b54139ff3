#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace varnel {

// The keyboard-focus mark of the skinned buttons: a dotted frame two pixels
// inside the button, in its caption's colour.
inline void PaintFocusMark(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
    painter.restore();
}

}  // namespace varnel
