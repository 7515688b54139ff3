#pragma once

#include <QWidget>

#include "link/family.h"
#include "panels/shared/panel_context.h"

namespace varnel {

// The control panel of a box of `family`, a child of `parent`; nothing for a
// box of no known family.
QWidget* CreatePanel(Family family, QWidget& parent, PanelContext& context);

}  // namespace varnel
