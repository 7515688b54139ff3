#include "panels/kv4410/kv4410_panel.h"

#include "panels/kv4410/kv4410_output_page.h"
#include "panels/kv4410/kv4410_func_page.h"
#include "panels/kv4410/kv4410_overlay_page.h"
#include "panels/kv4410/kv4410_audio_page.h"
#include "panels/kv4410/kv4410_status_page.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

std::vector<PanelTab> Kv4410Tabs()
{
    return {
        {1016, "A1", resource::kTabStatus, MakePage<CKV4410_Ststus>},
        {1017, "A2", resource::kTabOutput, MakePage<CKV4410_Output>},
        {1018, "A3", resource::kTabAudio, MakePage<CKV4410_Audio>},
        {1019, "A4", resource::kTabOverlay, MakePage<CKV4410_Overlay>},
        {1020, "A5", resource::kTabFunction, MakePage<CKV4410_Func>},
    };
}

}  // namespace

CMyKV4410::CMyKV4410(PanelContext& context, QWidget& parent)
    : TabPanel(context, 139, 1021, 1066, Kv4410Tabs(), "kv4410  main  delete \n", parent)
{
}

}  // namespace varnel
