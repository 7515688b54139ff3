#pragma once

#include "panels/shared/tab_panel.h"

namespace varnel {

// The KV4410 panel: five tabs (status, output, audio, overlay, configuration).
class Kv4410Panel : public TabPanel {
    Q_OBJECT

public:
    Kv4410Panel(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
