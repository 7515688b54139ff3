#include "app/panel_factory.h"

#include "panels/kv4410/kv4410_panel.h"
#include "panels/kv5820/kv5820_panel.h"

namespace varnel {

QWidget* CreatePanel(std::uint16_t family, QWidget& parent, PanelContext& context)
{
    if (family == kFamilyKv4410) {
        return new CMyKV4410(context, parent);
    }
    if (family == kFamilyKv5820) {
        return new CMyKV5820(context, parent);
    }
    return nullptr;
}

}  // namespace varnel
