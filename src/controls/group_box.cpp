#include "controls/group_box.h"

#include <QApplication>
#include <QPainter>

#include "controls/parent_snapshot.h"
#include "controls/skin_palette.h"

namespace varnel {

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void GroupBox::paintEvent(QPaintEvent* /*event*/)
{
    if (backgroundSnapshot_.isNull()) {
        backgroundSnapshot_ = SnapshotParentUnder(*this);
    }
    QPainter painter(this);
    painter.setPen(QColor(SkinFrameGrey));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(QPoint(2, 8), QPoint(width() - 8 - 1, height() - 8 - 1)), 6, 6);

    const QString caption = title();
    // The gap is measured in the application's default font, the caption drawn
    // in the control's own: the gap is 35 pixels narrower than that extent.
    const QFontMetrics defaultMetrics(QApplication::font());
    const int gapWidth = caption.isEmpty() ? 0 : defaultMetrics.horizontalAdvance(caption) - 35;
    const int gapHeight = caption.isEmpty() ? 0 : defaultMetrics.height();
    if (gapWidth > 0 && gapHeight > 0) {
        const QRect gap(10, 0, gapWidth, gapHeight);
        painter.drawPixmap(gap, backgroundSnapshot_, gap);
    }
    painter.setFont(font());
    painter.setPen(QColor(SkinGrey));
    painter.drawText(QPoint(10, fontMetrics().ascent()), caption);
}

}  // namespace varnel
