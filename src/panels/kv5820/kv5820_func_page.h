#pragma once

#include "panels/shared/configuration_page.h"

namespace varnel {

// The KV5820 configuration page.
class CKV5820_Func : public ConfigurationPageBase {
    Q_OBJECT

public:
    CKV5820_Func(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
