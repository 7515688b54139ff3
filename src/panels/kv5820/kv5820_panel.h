#pragma once

#include "panels/shared/tab_panel.h"

namespace varnel {

// The KV5820 panel: four tabs (status, output, overlay, configuration).
class Kv5820Panel : public TabPanel {
    Q_OBJECT

public:
    Kv5820Panel(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
