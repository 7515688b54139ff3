/*
 * Builds the configuration page both families share: a list choosing auto or manual apply, an
 * Apply button, five save and load buttons in a two-column grid, and two hidden group boxes, each
 * wired to a member of the ConfigurationActions passed in. ShowMode keeps the list and the Apply
 * button in step with the mode the actions report, and it runs after the list changes the mode and
 * after a load.
 */
#include "panels/shared/configuration_page.h"

#include "controls/group_box.h"
#include "controls/skin_colors.h"

namespace varnel {

ConfigurationPageBase::ConfigurationPageBase(PanelContext& context, int templateId, const char* goneTrace,
                                             const ConfigurationPageIds& ids, ConfigurationActions actions,
                                             QWidget& parent)
    : SkinPage(context, templateId, goneTrace, parent),
      actions_(std::move(actions)),
      settingList_(nullptr),
      applyButton_(nullptr),
      enterFilter_(*this, ConsumeEnter)
{
    QLabel* settingLabel = AddLabel("Setting", 60, 50, 70);
    // List position is the mode (0 for Auto Apply, 1 for Manual Apply), and the first selection
    // comes from actions_.mode().
    settingList_ = AddList(ids.settingList, {"Auto Apply", "Manual Apply"}, actions_.mode(), 140, 50, 150);
    Name(*settingLabel, *settingList_);
    applyButton_ = AddCommandButton(ids.apply, "Apply", 310, 48, 130);
    // The chosen position is stored as the mode and ShowMode then reads it back, so the list shows
    // what actions_ reports rather than what was clicked.
    connect(settingList_, &QComboBox::activated, this, [this](int position) {
        actions_.setMode(static_cast<std::uint8_t>(position));
        ShowMode();
    });
    connect(applyButton_, &QAbstractButton::clicked, this, [this] { actions_.apply(); });

    const struct {
        int id;
        const char* text;
        int column;
        int row;
        std::function<void()> action;
    } buttons[] = {
        {ids.saveSettings, "Save Settings", 0, 0, [this] { actions_.saveSettings(); }},
        {ids.saveCustom1, "Save to Custom1", 1, 0, [this] { actions_.saveToSlot(1); }},
        {ids.loadSettings, "Load Settings", 0, 1,
         [this] {
             // A load can change the mode, so ShowMode redraws the list and the Apply button.
             actions_.loadSettings();
             ShowMode();
         }},
        {ids.saveCustom2, "Save to Custom2", 1, 1, [this] { actions_.saveToSlot(2); }},
        {ids.loadDefaults, "Load Defaults", 0, 2, [this] { actions_.loadDefaults(); }},
    };
    for (const auto& button : buttons) {
        // x is 90 + 190 × column and y is 130 + 50 × row; for example, Load Defaults (0, 2) goes
        // to 90, 230 and Save to Custom2 (1, 1) to 280, 180.
        SkinButton* control =
            AddCommandButton(button.id, button.text, 90 + 190 * button.column, 130 + 50 * button.row, 160);
        connect(control, &QAbstractButton::clicked, this, button.action);
    }
    for (const auto& [id, title] : {std::pair{ids.modeGroup, "Auto or Manual Configuration"},
                                    std::pair{ids.settingsFileGroup, "Save or Load Settings"}}) {
        auto* group = new GroupBox(title, this);
        group->setObjectName(QString::number(id));
        group->hide();
    }
    ApplyCtlColor(*this, SkinPageCtlColor);
    ShowMode();
}

SkinButton* ConfigurationPageBase::AddIgnoredButton(int id, const QString& text)
{
    // Every ignored button is placed at 280, 230, the empty grid cell right of Load Defaults, and
    // is hidden.
    SkinButton* button = AddCommandButton(id, text, 280, 230, 160);
    button->hide();
    connect(button, &QAbstractButton::clicked, this, OnIgnoredControl);
    return button;
}

void ConfigurationPageBase::ShowMode()
{
    const std::uint8_t mode = actions_.mode();
    // A mode above 1 clears the selection with index -1 instead of pointing past the two entries;
    // mode 2, for example, shows no entry and keeps Apply visible.
    settingList_->setCurrentIndex(mode <= 1 ? mode : -1);
    // Apply is hidden only in mode 0 (auto) and shown for any other mode.
    applyButton_->setVisible(mode != 0);
}

}  // namespace varnel
