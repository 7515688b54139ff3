#pragma once

#include <QComboBox>

#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The KV5820 output page: SDI output format, the input that feeds the SDI
// output, and the audio embedded into it.
class CKV5820_Output : public SkinPage {
    Q_OBJECT

public:
    CKV5820_Output(PanelContext& context, QWidget& parent);

private:
    // Entry 0 of the audio list follows the video source; the choice stays.
    void FillAudioList();

    QComboBox* audioList_ = nullptr;
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
