/*
 * Assembles the KV4410 tabbed panel. Kv4410Tabs lists five tabs in display order, each with its
 * tab id, caption, tab image and a MakePage factory for its page class. The constructor hands that
 * list, together with the panel, page-frame and picture ids, to TabPanel.
 */
#include "panels/kv4410/kv4410_panel.h"

#include "panels/kv4410/kv4410_output_page.h"
#include "panels/kv4410/kv4410_configuration_page.h"
#include "panels/kv4410/kv4410_overlay_page.h"
#include "panels/kv4410/kv4410_audio_page.h"
#include "panels/kv4410/kv4410_status_page.h"
#include "panels/kv4410/kv4410_ids.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

std::vector<PanelTab> Kv4410Tabs()
{
    // The order of entries is the order of the tabs; the configuration tab is captioned "Func"
    // while its page is Kv4410ConfigurationPage.
    return {
        {kv4410_id::kStatusTab, "Status", resource::kTabStatus, MakePage<Kv4410StatusPage>},
        {kv4410_id::kOutputTab, "Scaling / Output", resource::kTabOutput, MakePage<Kv4410OutputPage>},
        {kv4410_id::kAudioTab, "Audio Settings", resource::kTabAudio, MakePage<Kv4410AudioPage>},
        {kv4410_id::kOverlayTab, "Status Display", resource::kTabOverlay, MakePage<Kv4410OverlayPage>},
        {kv4410_id::kConfigurationTab, "Func", resource::kTabFunction, MakePage<Kv4410ConfigurationPage>},
    };
}

}  // namespace

// All page building is left to TabPanel; this constructor adds nothing of its own.
Kv4410Panel::Kv4410Panel(PanelContext& context, QWidget& parent)
    : TabPanel(context, kv4410_id::kPanel, kv4410_id::kPageFrame, kv4410_id::kPanelPicture, Kv4410Tabs(),
               "kv4410  main  delete \n", parent)
{
}

}  // namespace varnel
