#pragma once

#include "panels/shared/configuration_page.h"

namespace varnel {

// The KV5820 configuration page.
class Kv5820ConfigurationPage : public ConfigurationPageBase {
    Q_OBJECT

public:
    Kv5820ConfigurationPage(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
