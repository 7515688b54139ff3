/*
 * Builds the KV5820 configuration page on the shared base by giving it the KV5820 ids and the
 * family's configuration actions, then adds two hidden template buttons.
 */
#include "panels/kv5820/kv5820_configuration_page.h"

#include <QPushButton>

#include "pagelogic/kv5820/kv5820_family.h"
#include "panels/kv5820/kv5820_ids.h"

namespace varnel {

namespace {

using namespace kv5820_id;

// Aggregate initialisation follows the member order of ConfigurationPageIds, so swapping two ids
// would bind a button to the wrong control.
constexpr ConfigurationPageIds kIds{kSettingList,        kApplyButton,        kSaveSettingsButton,
                                    kSaveCustom1Button,  kLoadSettingsButton, kSaveCustom2Button,
                                    kLoadDefaultsButton, kModeGroup,          kSettingsFileGroup};

}  // namespace

Kv5820ConfigurationPage::Kv5820ConfigurationPage(PanelContext& context, QWidget& parent)
    : ConfigurationPageBase(context, kConfigurationPage, "PostNcDestroy 5820 func \n", kIds,
                            MakeConfigurationActions<Kv5820Family>(context), parent)
{
    // AddIgnoredButton hides this button and routes its clicks to OnIgnoredControl.
    AddIgnoredButton(kFirmwareUpdateButton, "Firmware Update");
    // A plain button of the template without a handler on this page.
    auto* applyToAll = new QPushButton("Apply to All KV4410", this);
    // Only the object name is set; the button gets no position and no click handler.
    applyToAll->setObjectName(QString::number(kApplyToAllButton));
    applyToAll->hide();
}

}  // namespace varnel
