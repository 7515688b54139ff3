#include "panels/kv4410/kv4410_panel.h"

#include "panels/kv4410/kv4410_output_page.h"
#include "panels/kv4410/kv4410_configuration_page.h"
#include "panels/kv4410/kv4410_overlay_page.h"
#include "panels/kv4410/kv4410_audio_page.h"
#include "panels/kv4410/kv4410_status_page.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

std::vector<PanelTab> Kv4410Tabs()
{
    return {
        {1016, "A1", resource::kTabStatus, MakePage<Kv4410StatusPage>},
        {1017, "A2", resource::kTabOutput, MakePage<Kv4410OutputPage>},
        {1018, "A3", resource::kTabAudio, MakePage<Kv4410AudioPage>},
        {1019, "A4", resource::kTabOverlay, MakePage<Kv4410OverlayPage>},
        {1020, "A5", resource::kTabFunction, MakePage<Kv4410ConfigurationPage>},
    };
}

}  // namespace

Kv4410Panel::Kv4410Panel(PanelContext& context, QWidget& parent)
    : TabPanel(context, 139, 1021, 1066, Kv4410Tabs(), "kv4410  main  delete \n", parent)
{
}

}  // namespace varnel
