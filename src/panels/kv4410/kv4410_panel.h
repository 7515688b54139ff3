#pragma once

#include "panels/shared/tab_panel.h"

namespace varnel {

// The KV4410 panel: five tabs (status, output, audio, overlay, configuration).
class CMyKV4410 : public TabPanel {
    Q_OBJECT

public:
    CMyKV4410(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
