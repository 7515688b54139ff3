#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/skin_button.h"
#include "link/apply_mode.h"
#include "pagelogic/shared/setting_descriptor.h"
#include "panels/shared/panel_context.h"

namespace varnel {

// A page of a device panel: the page skin behind controls that are found by
// their ids. Pages keep nothing of their own; they are made afresh each time
// their tab opens and say so in the trace when they go.
class SkinPage : public QWidget {
    Q_OBJECT

public:
    SkinPage(PanelContext& context, int templateId, const char* goneTrace, QWidget& parent);
    ~SkinPage() override;

protected:
    void paintEvent(QPaintEvent* event) override;

    // Controls at places given at 96 dots per inch on the 500 x 360 page.
    QLabel* AddLabel(const QString& text, int x, int y, int width, int id = 0);
    // `label` names `control` for a screen reader. (No buddy: a buddy label
    // would take the '&' of "AES/EBU & Analog" for a mnemonic.)
    static void Name(QLabel& label, QWidget& control);
    // A list of `items` with `position` selected (none when beyond the list).
    QComboBox* AddList(int id, const std::vector<std::string>& items, int position, int x, int y, int width);
    QLineEdit* AddEdit(int id, int x, int y, int width, bool readOnly);
    SkinButton* AddCommandButton(int id, const QString& text, int x, int y, int width);

    // A list of `setting`'s texts at the value of the block the pages show;
    // choosing an entry changes the setting (in "Auto Apply" it is sent).
    // The page does not look at how an exchange went: the trace says it.
    template <typename State>
    QComboBox* AddSettingList(int id, const SettingDescriptor<State>& setting, State& state, int x, int y, int width)
    {
        QComboBox* list = AddList(id, setting.items(state), ActiveBlock(state).*setting.field, x, y, width);
        connect(list, &QComboBox::activated, this, [this, &setting, &state](int position) {
            static_cast<void>(ChangeSetting(context_.link, state, setting, static_cast<std::uint8_t>(position)));
        });
        return list;
    }

    PanelContext& context_;

private:
    const char* goneTrace_;
};

// Fills `list` with `items` at positions 0, 1, 2, ... and selects `position`;
// a position beyond the list leaves it without a selection.
void FillList(QComboBox& list, const std::vector<std::string>& items, int position);

// The command-button look of the pages: grey caption on a dark grey face.
void MakeCommandButton(SkinButton& button);

}  // namespace varnel
