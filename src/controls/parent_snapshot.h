#pragma once

#include <QPixmap>
#include <QWidget>

namespace varnel {

// The parent's own pixels under `control` (its background, without its
// other children), as the control's painting shows them through.
QPixmap SnapshotParentUnder(const QWidget& control);

}  // namespace varnel
