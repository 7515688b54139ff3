#pragma once

#include <QComboBox>

#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The KV5820 output page: SDI output format, the input that feeds the SDI
// output, and the audio embedded into it.
class Kv5820OutputPage : public SkinPage {
    Q_OBJECT

public:
    Kv5820OutputPage(PanelContext& context, QWidget& parent);

private:
    // Entry 0 of the audio list follows the video source; the choice stays.
    void FillAudioList();

    QComboBox* audioList_ = nullptr;
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
