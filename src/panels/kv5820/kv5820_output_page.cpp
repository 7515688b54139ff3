#include "panels/kv5820/kv5820_output_page.h"

#include "controls/skin_colors.h"
#include "link/apply_mode.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

Kv5820OutputPage::Kv5820OutputPage(PanelContext& context, QWidget& parent)
    : SkinPage(context, 167, "PostNcDestroy 5820 output \n", parent), enterFilter_(*this, ConsumeEnter)
{
    Kv5820State& state = context_.link.kv5820;
    const struct {
        int labelId;
        const char* label;
        int listId;
        const SettingDescriptor<Kv5820State>& control;
    } rows[] = {
        {1025, "Output Format", 1085, kv5820_setting::kOutputFormat},
        {1026, "SDI Output Source from", 1086, kv5820_setting::kOutputSource},
        {1028, "SDI Audio Source from", 1087, kv5820_setting::kAudioSource},
    };
    int y = 40;
    for (const auto& row : rows) {
        AddLabel(row.label, 40, y, 170, row.labelId);
        QComboBox* list =
            AddList(row.listId, row.control.items(state), ActiveBlock(state).*row.control.field, 230, y, 200);
        const SettingDescriptor<Kv5820State>* control = &row.control;
        connect(list, &QComboBox::activated, this, [this, control](int position) {
            ChangeSetting(context_.link, context_.link.kv5820, *control, static_cast<std::uint8_t>(position));
            if (control == &kv5820_setting::kOutputSource) {
                FillAudioList();
            }
        });
        y += 50;
    }
    audioList_ = findChild<QComboBox*>("1087");
    AddLabel("No Singal Background Color", 40, y, 170)->hide();
    QComboBox* background = AddList(1088, ColourItems(), 0, 230, y, 200);
    background->hide();
    connect(background, &QComboBox::activated, this, OnIgnoredControl);
    ApplyCtlColor(*this, SkinPageCtlColor);
}

void Kv5820OutputPage::FillAudioList()
{
    const Kv5820State& state = context_.link.kv5820;
    FillList(*audioList_, kv5820_setting::kAudioSource.items(state), ActiveBlock(state).audioSource);
}

}  // namespace varnel
