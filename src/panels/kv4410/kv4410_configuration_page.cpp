#include "panels/kv4410/kv4410_configuration_page.h"

#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/kv4410/kv4410_family.h"

namespace varnel {

Kv4410ConfigurationPage::Kv4410ConfigurationPage(PanelContext& context, QWidget& parent)
    : ConfigurationPageBase(context, 158, "PostNcDestroy 4410 func \n", {1053, 1023, 1055, 1056, 1057, 1058, 1059},
                            MakeConfigurationActions<Kv4410Family>(context.link), parent)
{
    AddIgnoredButton(1054, "Apply to All KV4410");
    AddIgnoredButton(1060, "Firmware Update");
    // "Status Display": the overlay mode, sent in either mode, status only.
    AddLabel("Status Display", 60, 300, 120)->hide();
    QComboBox* statusDisplay =
        AddList(1033, {"ON", "OFF", "Delay 5 second"}, context_.link.kv4410.status.overlaysEnable, 190, 300, 150);
    statusDisplay->hide();
    connect(statusDisplay, &QComboBox::activated, this,
            [this](int position) { ChooseKv4410StatusDisplay(context_.link, static_cast<std::uint8_t>(position)); });
}

}  // namespace varnel
