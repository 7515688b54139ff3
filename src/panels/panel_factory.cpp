/*
 * Maps a device family to its panel: WithFamily calls the lambda with the family's traits object,
 * and overload resolution on that type picks the NewPanel that builds the matching panel.
 */
#include "panels/panel_factory.h"

#include "pagelogic/with_family.h"
#include "panels/kv4410/kv4410_panel.h"
#include "panels/kv5820/kv5820_panel.h"

namespace varnel {

namespace {

// Each family's panel.
QWidget* NewPanel(Kv4410Family, PanelContext& context, QWidget& parent)
{
    return new Kv4410Panel(context, parent);
}

QWidget* NewPanel(Kv5820Family, PanelContext& context, QWidget& parent)
{
    return new Kv5820Panel(context, parent);
}

}  // namespace

QWidget* CreatePanel(Family family, QWidget& parent, PanelContext& context)
{
    // Family::None is turned away before WithFamily is reached, and the caller gets nullptr.
    if (family == Family::None) {
        return nullptr;
    }
    return WithFamily(family, [&](auto traits) { return NewPanel(traits, context, parent); });
}

}  // namespace varnel
