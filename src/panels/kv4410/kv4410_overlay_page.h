#pragma once

#include "panels/shared/overlay_page.h"

namespace varnel {

// The KV4410 overlay page: the overlay mode and its two margins.
class CKV4410_Overlay : public OverlayPageBase {
    Q_OBJECT

public:
    CKV4410_Overlay(PanelContext& context, QWidget& parent);

private:
    void AddHiddenControls();
};

}  // namespace varnel
