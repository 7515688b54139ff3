#pragma once

#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The KV4410 output page: HDMI output format, HDMI colour space and the AV
// output standard.
class CKV4410_Output : public SkinPage {
    Q_OBJECT

public:
    CKV4410_Output(PanelContext& context, QWidget& parent);

private:
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
