#pragma once

#include "panels/shared/overlay_page.h"

namespace varnel {

// The KV5820 overlay page: the overlay mode, its margins, image flip and
// (hidden) freeze.
class Kv5820OverlayPage : public OverlayPageBase {
    Q_OBJECT

public:
    Kv5820OverlayPage(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
