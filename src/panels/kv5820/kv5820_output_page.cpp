/*
 * Builds the KV5820 output page: three labelled setting lists for output format, output source and
 * audio source, all bound to the KV5820 record, plus a hidden background-colour list. The audio
 * list is kept in audioList_ because each choice in the source list refills it through
 * FillAudioList, which takes the selected entry from the record's active block.
 */
#include "panels/kv5820/kv5820_output_page.h"

#include "controls/skin_colors.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"
#include "pagelogic/shared/page_texts.h"
#include "panels/kv5820/kv5820_ids.h"

namespace varnel {

Kv5820OutputPage::Kv5820OutputPage(PanelContext& context, QWidget& parent)
    : SkinPage(context, kv5820_id::kOutputPage, "PostNcDestroy 5820 output \n", parent),
      enterFilter_(*this, ConsumeEnter)
{
    using namespace kv5820_id;
    Kv5820State& state = context_.link.kv5820;
    Name(*AddLabel("Output Format", 40, 40, 170, kOutputFormatLabel),
         *AddSettingList(kOutputFormatList, kv5820_setting::kOutputFormat, state, 230, 40, 200));
    QComboBox* sourceList = AddSettingList(kOutputSourceList, kv5820_setting::kOutputSource, state, 230, 90, 200);
    Name(*AddLabel("SDI Output Source from", 40, 90, 170, kOutputSourceLabel), *sourceList);
    audioList_ = AddSettingList(kAudioSourceList, kv5820_setting::kAudioSource, state, 230, 140, 200);
    Name(*AddLabel("SDI Audio Source from", 40, 140, 170, kAudioSourceLabel), *audioList_);
    // After the source change is stored: entry 0 of the audio list follows it.
    connect(sourceList, &QComboBox::activated, this, &Kv5820OutputPage::FillAudioList);

    // Rows step by 50 from y 40, so this hidden row follows the three lists at y 190.
    AddLabel("No Singal Background Color", 40, 190, 170)->hide();
    QComboBox* background = AddList(kNoSignalColourList, ColourItems(), 0, 230, 190, 200);
    background->hide();
    // Choices in this hidden list go to OnIgnoredControl rather than to a descriptor.
    connect(background, &QComboBox::activated, this, OnIgnoredControl);
    ApplyCtlColor(*this, SkinPageCtlColor);
}

void Kv5820OutputPage::FillAudioList()
{
    const Kv5820State& state = context_.link.kv5820;
    // The items are rebuilt from the descriptor against the current state, and the selection comes
    // from the active block's audioSource, so the audio choice held in the record is shown again
    // after the refill.
    FillList(*audioList_, kv5820_setting::kAudioSource.items(state), ActiveBlock(state).audioSource);
}

}  // namespace varnel
