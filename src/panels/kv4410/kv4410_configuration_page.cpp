/*
 * Builds the KV4410 configuration page on the shared base, passing its control ids and the KV4410
 * actions. It then adds two buttons that do nothing and a hidden status display list.
 */
#include "panels/kv4410/kv4410_configuration_page.h"

#include "pagelogic/kv4410/kv4410_family.h"
#include "panels/kv4410/kv4410_ids.h"

namespace varnel {

namespace {

using namespace kv4410_id;

constexpr ConfigurationPageIds kIds{kSettingList,        kApplyButton,        kSaveSettingsButton,
                                    kSaveCustom1Button,  kLoadSettingsButton, kSaveCustom2Button,
                                    kLoadDefaultsButton, kModeGroup,          kSettingsFileGroup};

}  // namespace

Kv4410ConfigurationPage::Kv4410ConfigurationPage(PanelContext& context, QWidget& parent)
    : ConfigurationPageBase(context, kConfigurationPage, "PostNcDestroy 4410 func \n", kIds,
                            MakeConfigurationActions<Kv4410Family>(context), parent)
{
    // These two buttons go through AddIgnoredButton only, so they change nothing.
    AddIgnoredButton(kApplyToAllButton, "Apply to All KV4410");
    AddIgnoredButton(kFirmwareUpdateButton, "Firmware Update");
    // "Status Display": the overlay mode, sent in either mode, status only.
    AddLabel("Status Display", 60, 300, 120)->hide();
    // The list starts from the status block's overlaysEnable, not the active block, and a choice
    // goes through ChooseKv4410StatusDisplay rather than ChangeSetting.
    QComboBox* statusDisplay = AddList(kStatusDisplayList, {"ON", "OFF", "Delay 5 second"},
                                       context_.link.kv4410.status.overlaysEnable, 190, 300, 150);
    statusDisplay->hide();
    connect(statusDisplay, &QComboBox::activated, this, [this](int position) {
        static_cast<void>(ChooseKv4410StatusDisplay(context_.link, static_cast<std::uint8_t>(position)));
    });
}

}  // namespace varnel
