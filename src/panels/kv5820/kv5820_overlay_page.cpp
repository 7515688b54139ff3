/*
 * Builds the KV5820 overlay page. The shared base adds the overlay list and both margin box and
 * slider pairs from the KV5820 descriptors, and the page then adds an image-flip list and a hidden
 * freeze list, each bound to the record through its descriptor.
 */
#include "panels/kv5820/kv5820_overlay_page.h"

#include "controls/skin_colors.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"
#include "panels/kv5820/kv5820_ids.h"

namespace varnel {

Kv5820OverlayPage::Kv5820OverlayPage(PanelContext& context, QWidget& parent)
    : OverlayPageBase(context, kv5820_id::kOverlayPage, "PostNcDestroy 5820 overlay \n", parent)
{
    using namespace kv5820_id;
    Kv5820State& state = context_.link.kv5820;
    AddOverlayRows(
        {kOverlaysList, kVerticalMarginBox, kVerticalMarginSlider, kHorizontalMarginBox, kHorizontalMarginSlider},
        kv5820_setting::kOverlays, kv5820_setting::kVerticalMargin, kv5820_setting::kHorizontalMargin, state);
    // Image flip sits at y 220, below the overlay rows.
    Name(*AddLabel("Image Flip", 40, 220, 150),
         *AddSettingList(kImageFlipList, kv5820_setting::kImageFlip, state, 200, 220, 200));
    AddLabel("Freeze", 40, 270, 150)->hide();
    // Freeze is created and bound like any other setting list; it is only hidden.
    AddSettingList(kFreezeList, kv5820_setting::kFreeze, state, 200, 270, 200)->hide();
    ApplyCtlColor(*this, SkinPageCtlColor);
}

}  // namespace varnel
