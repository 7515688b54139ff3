#pragma once

#include "panels/shared/overlay_page.h"

namespace varnel {

// The KV4410 overlay page: the overlay mode and its two margins.
class Kv4410OverlayPage : public OverlayPageBase {
    Q_OBJECT

public:
    Kv4410OverlayPage(PanelContext& context, QWidget& parent);

private:
    void AddHiddenControls();
};

}  // namespace varnel
