/*
 * Builds the KV4410 output page: three labelled setting lists, each bound to the KV4410 record in
 * the link through its setting descriptor, stacked one row below the other, plus a hidden
 * background-colour list whose choices are routed to OnIgnoredControl. The Enter filter is built
 * in the initializer list with ConsumeEnter.
 */
#include "panels/kv4410/kv4410_output_page.h"

#include "controls/skin_colors.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"
#include "panels/kv4410/kv4410_ids.h"

namespace varnel {

Kv4410OutputPage::Kv4410OutputPage(PanelContext& context, QWidget& parent)
    : SkinPage(context, kv4410_id::kOutputPage, "PostNcDestroy 4410 output \n", parent),
      enterFilter_(*this, ConsumeEnter)
{
    using namespace kv4410_id;
    Kv4410State& state = context_.link.kv4410;
    // Each row keeps a label beside its list id and descriptor; the descriptor is held by
    // reference to the kv4410_setting constants.
    const struct {
        int labelId;
        const char* label;
        int listId;
        const SettingDescriptor<Kv4410State>& setting;
    } rows[] = {
        {kOutputFormatLabel, "Output Format", kOutputFormatList, kv4410_setting::kOutputFormat},
        {kColorSpaceLabel, "HDMI Color Space", kColorSpaceList, kv4410_setting::kColorSpace},
        {kAvOutputLabel, "AV Output Type", kAvOutputList, kv4410_setting::kAvOutput},
    };
    // Rows start at y 40 and step by 50, so the lists sit at 40, 90 and 140, and the hidden colour
    // row lands at 190 once the loop ends.
    int y = 40;
    for (const auto& row : rows) {
        Name(*AddLabel(row.label, 40, y, 170, row.labelId),
             *AddSettingList(row.listId, row.setting, state, 230, y, 200));
        y += 50;
    }
    AddLabel("No Singal Background Color", 40, y, 170)->hide();
    QComboBox* background = AddList(kNoSignalColourList, ColourItems(), 0, 230, y, 200);
    background->hide();
    // Choices in this hidden list go to OnIgnoredControl, not to a setting descriptor.
    connect(background, &QComboBox::activated, this, OnIgnoredControl);
    ApplyCtlColor(*this, SkinPageCtlColor);
}

}  // namespace varnel
