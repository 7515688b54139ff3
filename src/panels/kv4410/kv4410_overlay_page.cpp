/*
 * Builds the KV4410 overlay page. The shared base adds the overlay list and the vertical and
 * horizontal margin box and slider pairs from the KV4410 descriptors. AddHiddenControls then adds
 * the template's never-shown controls. Its overlay-flag check boxes read and write single flags of
 * the status record through the link, its colour lists go to OnIgnoredControl, and its
 * transparency sliders only update their own text boxes.
 */
#include "panels/kv4410/kv4410_overlay_page.h"

#include <QCheckBox>

#include "controls/skin_colors.h"
#include "link/apply_mode.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"
#include "panels/kv4410/kv4410_ids.h"

namespace varnel {

Kv4410OverlayPage::Kv4410OverlayPage(PanelContext& context, QWidget& parent)
    : OverlayPageBase(context, kv4410_id::kOverlayPage, "PostNcDestroy 4410 overlay \n", parent)
{
    using namespace kv4410_id;
    Kv4410State& state = context_.link.kv4410;
    AddOverlayRows(
        {kOverlaysList, kVerticalMarginBox, kVerticalMarginSlider, kHorizontalMarginBox, kHorizontalMarginSlider},
        kv4410_setting::kOverlays, kv4410_setting::kVerticalMargin, kv4410_setting::kHorizontalMargin, state);
    AddHiddenControls();
    ApplyCtlColor(*this, SkinPageCtlColor);
}

// Controls of the template that are never shown.
void Kv4410OverlayPage::AddHiddenControls()
{
    using namespace kv4410_id;
    DeviceLink& link = context_.link;
    // Labels are in record order, so label k names flag k and check box k gets id 1042 + k; for k
    // = 5 that is 1047.
    const char* const flagLabels[kv4410::code::kOverlayFlagCount] = {
        "SDI Input Format Enable", "HDMI Output Format Enable", "CVBS Output Type Enable",
        "HDMI Color Space Enable", "Audio Embedding Enable",    "Audio De-Embedding Enable",
    };
    for (int k = 0; k < kv4410::code::kOverlayFlagCount; ++k) {
        auto* box = new QCheckBox(flagLabels[k], this);
        box->setObjectName(QString::number(kFirstOverlayFlagCheck + k));
        // A box starts checked only when the flag reads exactly 1; any other value leaves it
        // clear.
        box->setChecked(Kv4410OverlayFlag(link.kv4410.status, k) == 1);
        box->hide();
        connect(box, &QCheckBox::clicked, this,
                [&link, k](bool checked) { static_cast<void>(SetKv4410OverlayFlag(link, k, checked)); });
    }
    for (const auto& [id, label] :
         {std::pair{kTextColourList, "Text Color"}, std::pair{kBackgroundColourList, "Background Color"}}) {
        // Both hidden colour rows are placed at the same y of 220.
        AddLabel(label, 40, 220, 150)->hide();
        QComboBox* colours = AddList(id, ColourItems(), 0, 200, 220, 200);
        colours->hide();
        connect(colours, &QComboBox::activated, this, OnIgnoredControl);
    }
    // The transparency sliders only show their position in their boxes.
    for (const auto& [boxId, sliderId] : {std::pair{kTextTransparencyBox, kTextTransparencySlider},
                                          std::pair{kBackgroundTransparencyBox, kBackgroundTransparencySlider}}) {
        QLineEdit* box = AddEdit(boxId, 200, 260, 60, false);
        box->setText("50%");
        box->hide();
        // Each slider starts at 50, matching the "50%" already written into its box.
        auto* slider = new MarginSlider(this);
        slider->setObjectName(QString::number(sliderId));
        slider->setValue(50);
        slider->hide();
        // Only releasing the slider updates the box, not dragging it. The value is traced, then
        // shown through PaddedMarginText. Because the box is the connection's context, the
        // connection ends when the box is destroyed.
        connect(slider, &QSlider::sliderReleased, box, [this, slider, box] {
            context_.link.trace("data is %d \n", slider->value());
            box->setText(PaddedMarginText(slider->value()));
        });
    }
}

}  // namespace varnel
