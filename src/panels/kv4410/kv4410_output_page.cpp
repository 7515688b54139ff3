#include "panels/kv4410/kv4410_output_page.h"

#include "controls/skin_colors.h"
#include "link/apply_mode.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

Kv4410OutputPage::Kv4410OutputPage(PanelContext& context, QWidget& parent)
    : SkinPage(context, 155, "PostNcDestroy 4410 output \n", parent), enterFilter_(*this, ConsumeEnter)
{
    Kv4410State& state = context_.link.kv4410;
    const Kv4410Settings& shown = ActiveBlock(state);
    const struct {
        int labelId;
        const char* label;
        int listId;
        const SettingDescriptor<Kv4410State>& control;
    } rows[] = {
        {1025, "Output Format", 1024, kv4410_setting::kOutputFormat},
        {1026, "HDMI Color Space", 1027, kv4410_setting::kColorSpace},
        {1028, "AV Output Type", 1029, kv4410_setting::kAvOutput},
    };
    int y = 40;
    for (const auto& row : rows) {
        AddLabel(row.label, 40, y, 170, row.labelId);
        QComboBox* list = AddList(row.listId, row.control.items(state), shown.*row.control.field, 230, y, 200);
        const SettingDescriptor<Kv4410State>* control = &row.control;
        connect(list, &QComboBox::activated, this, [this, control](int position) {
            ChangeSetting(context_.link, context_.link.kv4410, *control, static_cast<std::uint8_t>(position));
        });
        y += 50;
    }
    AddLabel("No Singal Background Color", 40, y, 170)->hide();
    QComboBox* background = AddList(1033, ColourItems(), 0, 230, y, 200);
    background->hide();
    connect(background, &QComboBox::activated, this, OnIgnoredControl);
    ApplyCtlColor(*this, SkinPageCtlColor);
}

}  // namespace varnel
