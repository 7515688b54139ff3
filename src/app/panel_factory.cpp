#include "app/panel_factory.h"

namespace varnel {

QWidget* CreatePanel(std::uint16_t /*family*/, QWidget& /*parent*/, PanelContext& /*context*/)
{
    return nullptr;
}

}  // namespace varnel
