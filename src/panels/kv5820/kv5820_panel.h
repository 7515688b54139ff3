#pragma once

#include "panels/shared/tab_panel.h"

namespace varnel {

// The KV5820 panel: four tabs (status, output, overlay, configuration).
class CMyKV5820 : public TabPanel {
    Q_OBJECT

public:
    CMyKV5820(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
