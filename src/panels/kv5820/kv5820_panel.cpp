#include "panels/kv5820/kv5820_panel.h"

#include "panels/kv5820/kv5820_output_page.h"
#include "panels/kv5820/kv5820_configuration_page.h"
#include "panels/kv5820/kv5820_overlay_page.h"
#include "panels/kv5820/kv5820_status_page.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

std::vector<PanelTab> Kv5820Tabs()
{
    return {
        {1023, "b1", resource::kTabStatus, MakePage<Kv5820StatusPage>},
        {1072, "B2", resource::kTabOutput, MakePage<Kv5820OutputPage>},
        {1073, "B3", resource::kTabOverlay, MakePage<Kv5820OverlayPage>},
        {1074, "B4", resource::kTabFunction, MakePage<Kv5820ConfigurationPage>},
    };
}

}  // namespace

Kv5820Panel::Kv5820Panel(PanelContext& context, QWidget& parent)
    : TabPanel(context, 165, 1076, 1075, Kv5820Tabs(), "kv5820 main  delete \n", parent)
{
}

}  // namespace varnel
