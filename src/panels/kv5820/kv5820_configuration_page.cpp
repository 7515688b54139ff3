#include "panels/kv5820/kv5820_configuration_page.h"

#include <QPushButton>

#include "pagelogic/kv5820/kv5820_family.h"

namespace varnel {

Kv5820ConfigurationPage::Kv5820ConfigurationPage(PanelContext& context, QWidget& parent)
    : ConfigurationPageBase(context, 169, "PostNcDestroy 5820 func \n", {1094, 1095, 1096, 1097, 1098, 1099, 1100},
                            MakeConfigurationActions<Kv5820Family>(context.link), parent)
{
    AddIgnoredButton(1101, "Firmware Update");
    // A plain button of the template without a handler on this page.
    auto* applyToAll = new QPushButton("Apply to All KV4410", this);
    applyToAll->setObjectName("1054");
    applyToAll->hide();
}

}  // namespace varnel
