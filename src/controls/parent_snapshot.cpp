#include "controls/parent_snapshot.h"

namespace varnel {

QPixmap SnapshotParentUnder(const QWidget& control)
{
    QPixmap snapshot(control.size());
    snapshot.fill(Qt::transparent);
    if (QWidget* parent = control.parentWidget()) {
        // Only the parent's own painting: rendering its children would paint
        // this control again from inside its own paint.
        parent->render(&snapshot, QPoint(), QRegion(control.geometry()), QWidget::DrawWindowBackground);
    }
    return snapshot;
}

}  // namespace varnel
