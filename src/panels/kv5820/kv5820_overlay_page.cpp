#include "panels/kv5820/kv5820_overlay_page.h"

#include "controls/skin_colors.h"
#include "link/apply_mode.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"

namespace varnel {

Kv5820OverlayPage::Kv5820OverlayPage(PanelContext& context, QWidget& parent)
    : OverlayPageBase(context, 168, "PostNcDestroy 5820 overlay \n", parent)
{
    DeviceLink& link = context_.link;
    Kv5820State& state = link.kv5820;
    const auto addList = [&](const char* label, int id, const SettingDescriptor<Kv5820State>& control, int y,
                             bool shown = true) {
        AddLabel(label, 40, y, 150)->setVisible(shown);
        QComboBox* list = AddList(id, control.items(state), ActiveBlock(state).*control.field, 200, y, 200);
        list->setVisible(shown);
        connect(list, &QComboBox::activated, this, [&link, &control](int position) {
            ChangeSetting(link, link.kv5820, control, static_cast<std::uint8_t>(position));
        });
    };
    addList("Overlays Enable", 1089, kv5820_setting::kOverlays, 50);
    AddMarginRow("Vertical Margin", 1092, 1090, 110, ActiveBlock(state).verticalMargin, [&link](std::uint8_t position) {
        ChangeSetting(link, link.kv5820, kv5820_setting::kVerticalMargin, position);
    });
    AddMarginRow("Horizonal Margin", 1093, 1091, 160, ActiveBlock(state).horizontalMargin,
                 [&link](std::uint8_t position) {
                     ChangeSetting(link, link.kv5820, kv5820_setting::kHorizontalMargin, position);
                 });
    addList("Image Flip", 1033, kv5820_setting::kImageFlip, 220);
    addList("Freeze", 1115, kv5820_setting::kFreeze, 270, false);
    ApplyCtlColor(*this, SkinPageCtlColor);
}

}  // namespace varnel
