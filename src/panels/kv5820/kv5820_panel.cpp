/*
 * Assembles the KV5820 tabbed panel from four tabs (status, output, overlay and configuration),
 * each with an id, caption, tab image and MakePage factory, handed to TabPanel with the panel,
 * frame and picture ids. There is no audio tab; the audio source list is on the output page.
 */
#include "panels/kv5820/kv5820_panel.h"

#include "panels/kv5820/kv5820_output_page.h"
#include "panels/kv5820/kv5820_configuration_page.h"
#include "panels/kv5820/kv5820_overlay_page.h"
#include "panels/kv5820/kv5820_status_page.h"
#include "panels/kv5820/kv5820_ids.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

std::vector<PanelTab> Kv5820Tabs()
{
    // The order of entries is the order of the tabs.
    return {
        {kv5820_id::kStatusTab, "Status", resource::kTabStatus, MakePage<Kv5820StatusPage>},
        {kv5820_id::kOutputTab, "Scaling / Output", resource::kTabOutput, MakePage<Kv5820OutputPage>},
        {kv5820_id::kOverlayTab, "Status Display", resource::kTabOverlay, MakePage<Kv5820OverlayPage>},
        {kv5820_id::kConfigurationTab, "Func", resource::kTabFunction, MakePage<Kv5820ConfigurationPage>},
    };
}

}  // namespace

Kv5820Panel::Kv5820Panel(PanelContext& context, QWidget& parent)
    : TabPanel(context, kv5820_id::kPanel, kv5820_id::kPageFrame, kv5820_id::kPanelPicture, Kv5820Tabs(),
               "kv5820 main  delete \n", parent)
{
}

}  // namespace varnel
