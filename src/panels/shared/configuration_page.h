#pragma once

#include <QComboBox>
#include <filesystem>
#include <functional>

#include "controls/skin_button.h"
#include "link/apply_mode.h"
#include "pagelogic/shared/configuration_actions.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The controls of a configuration page, by id.
struct ConfigurationPageIds {
    int settingList;
    int apply;
    int saveSettings;
    int saveCustom1;
    int loadSettings;
    int saveCustom2;
    int loadDefaults;
    int modeGroup;          // hidden frame
    int settingsFileGroup;  // hidden frame
};

// What the configuration page's buttons do for one family.
struct ConfigurationActions {
    std::function<std::uint8_t()> mode;
    std::function<void(std::uint8_t)> setMode;
    std::function<void()> apply;
    std::function<void()> saveSettings;
    std::function<void()> loadSettings;
    std::function<void(std::uint8_t)> saveToSlot;
    std::function<void()> loadDefaults;
};

// The actions of `Family` (Kv4410Family or Kv5820Family) on its settings file
// in the working directory. The page does not look at how an exchange went:
// the trace lines say it. A file that cannot be saved, or a load that finds
// nothing to send, gets a message naming the file and why.
template <typename Family>
ConfigurationActions MakeConfigurationActions(PanelContext& context)
{
    DeviceLink& link = context.link;
    MessageSink& messages = context.messages;
    const std::filesystem::path file(Family::kInfo.settingsFile);
    return {
        [&link] { return Family::StateOf(link).manualApply; },
        [&link](std::uint8_t mode) { SetApplyMode<Family>(link, mode); },
        [&link] { static_cast<void>(Family::Apply(link)); },
        [&link, &messages, file] {
            if (const Result<> saved = SaveSettings<Family>(link, file); !saved) {
                link.trace("settings not saved: %s\n", saved.Reason().c_str());
                messages.ShowMessage(QString::fromStdString("Settings not saved: " + saved.Reason()),
                                     QStringLiteral("Varnel"));
            }
        },
        [&link, &messages, file] {
            const LoadOutcome outcome = LoadSettings<Family>(link, file);
            if (!outcome.applied) {
                const std::string why = LoadRefusal<Family>(outcome.load, file);
                link.trace("settings not loaded: %s\n", why.c_str());
                messages.ShowMessage(QString::fromStdString("Settings not loaded: " + why), QStringLiteral("Varnel"));
            }
        },
        [&link](std::uint8_t slot) { static_cast<void>(SaveToCustomSlot<Family>(link, slot)); },
        [&link] { static_cast<void>(LoadDefaults<Family>(link)); },
    };
}

// The configuration page of both families: the apply mode with its Apply
// button (shown only in "Manual Apply"), the settings file, the custom slots
// and the defaults. After Load Settings the mode list and Apply follow the
// mode the file set.
class ConfigurationPageBase : public SkinPage {
    Q_OBJECT

protected:
    ConfigurationPageBase(PanelContext& context, int templateId, const char* goneTrace, const ConfigurationPageIds& ids,
                          ConfigurationActions actions, QWidget& parent);

    // A hidden command button of the template that does nothing.
    SkinButton* AddIgnoredButton(int id, const QString& text);

private:
    void ShowMode();

    ConfigurationActions actions_;
    QComboBox* settingList_;
    SkinButton* applyButton_;
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
