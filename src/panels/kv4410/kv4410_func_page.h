#pragma once

#include "panels/shared/configuration_page.h"

namespace varnel {

// The KV4410 configuration page.
class CKV4410_Func : public ConfigurationPageBase {
    Q_OBJECT

public:
    CKV4410_Func(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
