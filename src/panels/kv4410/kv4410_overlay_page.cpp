#include "panels/kv4410/kv4410_overlay_page.h"

#include <QCheckBox>

#include "controls/skin_colors.h"
#include "link/apply_mode.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"

namespace varnel {

Kv4410OverlayPage::Kv4410OverlayPage(PanelContext& context, QWidget& parent)
    : OverlayPageBase(context, 157, "PostNcDestroy 4410 overlay \n", parent)
{
    DeviceLink& link = context_.link;
    const Kv4410Settings& shown = ActiveBlock(link.kv4410);
    AddLabel("Overlays Enable", 40, 50, 150);
    QComboBox* overlays = AddList(1033, OverlaysItems(), shown.overlaysEnable, 200, 50, 200);
    connect(overlays, &QComboBox::activated, this, [&link](int position) {
        ChangeSetting(link, link.kv4410, kv4410_setting::kOverlays, static_cast<std::uint8_t>(position));
    });
    AddMarginRow("Vertical Margin", 1050, 1054, 110, shown.verticalMargin, [&link](std::uint8_t position) {
        ChangeSetting(link, link.kv4410, kv4410_setting::kVerticalMargin, position);
    });
    AddMarginRow("Horizonal Margin", 1051, 1055, 160, shown.horizontalMargin, [&link](std::uint8_t position) {
        ChangeSetting(link, link.kv4410, kv4410_setting::kHorizontalMargin, position);
    });
    AddHiddenControls();
    ApplyCtlColor(*this, SkinPageCtlColor);
}

// Controls of the template that are never shown.
void Kv4410OverlayPage::AddHiddenControls()
{
    DeviceLink& link = context_.link;
    const char* const flagLabels[kKv4410OverlayFlagCount] = {
        "SDI Input Format Enable", "HDMI Output Format Enable", "CVBS Output Type Enable",
        "HDMI Color Space Enable", "Audio Embedding Enable",    "Audio De-Embedding Enable",
    };
    for (int k = 0; k < kKv4410OverlayFlagCount; ++k) {
        auto* box = new QCheckBox(flagLabels[k], this);
        box->setObjectName(QString::number(1042 + k));
        box->setChecked(Kv4410OverlayFlag(link.kv4410.status, k) == 1);
        box->hide();
        connect(box, &QCheckBox::clicked, this, [&link, k](bool checked) { SetKv4410OverlayFlag(link, k, checked); });
    }
    for (const auto& [id, label] : {std::pair{1034, "Text Color"}, std::pair{1035, "Background Color"}}) {
        AddLabel(label, 40, 220, 150)->hide();
        QComboBox* colours = AddList(id, ColourItems(), 0, 200, 220, 200);
        colours->hide();
        connect(colours, &QComboBox::activated, this, OnIgnoredControl);
    }
    // The transparency sliders only show their position in their boxes.
    for (const auto& [boxId, sliderId] : {std::pair{1048, 1052}, std::pair{1049, 1053}}) {
        QLineEdit* box = AddEdit(boxId, 200, 260, 60, false);
        box->setText("50%");
        box->hide();
        auto* slider = new MarginSlider(this);
        slider->setObjectName(QString::number(sliderId));
        slider->setValue(50);
        slider->hide();
        connect(slider, &QSlider::sliderReleased, box, [this, slider, box] {
            context_.link.trace("data is %d \n", slider->value());
            box->setText(PaddedMarginText(slider->value()));
        });
    }
}

}  // namespace varnel
