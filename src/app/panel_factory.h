#pragma once

#include <QWidget>
#include <cstdint>

#include "panels/shared/panel_context.h"

namespace varnel {

// The control panel of a box of `family`, a child of `parent`; nothing for a
// family without a panel.
QWidget* CreatePanel(std::uint16_t family, QWidget& parent, PanelContext& context);

}  // namespace varnel
