#pragma once

#include <vector>

#include "controls/group_box.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The KV4410 audio page: which SDI channel pair goes to the AES/EBU and
// analog outputs, and which source is embedded into HDMI.
class Kv4410AudioPage : public SkinPage {
    Q_OBJECT

public:
    Kv4410AudioPage(PanelContext& context, QWidget& parent);

private:
    std::vector<GroupBox*> AddHiddenControls(bool manual, std::uint8_t statusEmbedding);

    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
