#pragma once

#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The KV4410 output page: HDMI output format, HDMI colour space and the AV
// output standard.
class Kv4410OutputPage : public SkinPage {
    Q_OBJECT

public:
    Kv4410OutputPage(PanelContext& context, QWidget& parent);

private:
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
