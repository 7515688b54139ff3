#pragma once

#include "panels/shared/overlay_page.h"

namespace varnel {

// The KV5820 overlay page: the overlay mode, its margins, image flip and
// (hidden) freeze.
class CKV5820_Overlay : public OverlayPageBase {
    Q_OBJECT

public:
    CKV5820_Overlay(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
