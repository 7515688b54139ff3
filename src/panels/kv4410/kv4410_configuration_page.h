#pragma once

#include "panels/shared/configuration_page.h"

namespace varnel {

// The KV4410 configuration page.
class Kv4410ConfigurationPage : public ConfigurationPageBase {
    Q_OBJECT

public:
    Kv4410ConfigurationPage(PanelContext& context, QWidget& parent);
};

}  // namespace varnel
