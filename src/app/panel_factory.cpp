/*
 * Maps a box family code to a newly built control panel for it, given the parent widget and shared
 * panel context; any other family yields null.
 */
#include "app/panel_factory.h"

#include "panels/kv4410/kv4410_panel.h"
#include "panels/kv5820/kv5820_panel.h"

namespace varnel {

QWidget* CreatePanel(std::uint16_t family, QWidget& parent, PanelContext& context)
{
    if (family == kFamilyKv4410) {
        return new Kv4410Panel(context, parent);
    }
    if (family == kFamilyKv5820) {
        return new Kv5820Panel(context, parent);
    }
    return nullptr;
}

}  // namespace varnel
