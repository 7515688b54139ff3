/*
 * Builds the KV4410 audio page: a de-embedding list and four embedding radio buttons that change
 * settings through ChangeSetting, plus controls that are never shown. The visible controls start
 * from the active block. The hidden HDMI audio source list starts from the status block's
 * embedding value, or from -1 in Manual Apply. Among the hidden controls only that list sends
 * anything; the others are routed to OnIgnoredControl.
 */
#include "panels/kv4410/kv4410_audio_page.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "controls/group_box.h"
#include "controls/skin_colors.h"
#include "controls/skin_palette.h"
#include "link/apply_mode.h"
#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/kv4410/kv4410_texts.h"
#include "panels/kv4410/kv4410_ids.h"

namespace varnel {

namespace {

// Each radio's object name is its numeric id, and its geometry is passed through the DPI scale, so
// 20 by 22 is in unscaled units.
QRadioButton* AddRadio(QWidget& page, const DpiScale& scale, int id, int x, int y)
{
    auto* radio = new QRadioButton(&page);
    radio->setObjectName(QString::number(id));
    radio->setGeometry(scale.Rect(x, y, 20, 22));
    return radio;
}

}  // namespace

Kv4410AudioPage::Kv4410AudioPage(PanelContext& context, QWidget& parent)
    : SkinPage(context, kv4410_id::kAudioPage, "PostNcDestroy 4410 audio \n", parent), enterFilter_(*this, ConsumeEnter)
{
    Kv4410State& state = context_.link.kv4410;
    const Kv4410Settings& shown = ActiveBlock(state);

    Name(*AddLabel("AES/EBU & Analog Audio from", 40, 50, 190),
         *AddSettingList(kv4410_id::kAudioDeEmbeddingList, kv4410_setting::kDeEmbedding, state, 240, 50, 200));

    // Two rows of two: each radio button has its label to its left.
    auto* embedding = new QButtonGroup(this);
    const std::vector<std::string> labels = Kv4410EmbeddingItems();
    // For example, v = 3 gives x = 250 and y = 160: the second row's right-hand label starts at
    // 250 and its button sits at 395.
    for (int v = 0; v < 4; ++v) {
        const int x = 40 + 210 * (v % 2);
        const int y = 120 + 40 * (v / 2);
        QLabel* label = AddLabel(QString::fromStdString(labels[static_cast<std::size_t>(v)]), x, y, 140);
        QRadioButton* radio = AddRadio(*this, context_.scale, kv4410_id::kFirstEmbeddingRadio + v, x + 145, y);
        Name(*label, *radio);
        // The button id equals its position, and the button checked is the one matching the active
        // block's embedding value; a value above 3 leaves every button unchecked.
        embedding->addButton(radio, v);
        radio->setChecked(shown.audioEmbedding == v);
        // A click sends the button's position through the embedding descriptor, in Auto Apply
        // only, and the exchange result is discarded.
        connect(radio, &QRadioButton::clicked, this, [this, v] {
            static_cast<void>(ChangeSetting(context_.link, context_.link.kv4410, kv4410_setting::kEmbedding,
                                            static_cast<std::uint8_t>(v)));
        });
    }
    const std::vector<GroupBox*> groups = AddHiddenControls(IsManualApply(state), state.status.audioEmbedding);
    ApplyCtlColor(*this, SkinPageCtlColor);
    // After the page colours are applied, the hidden group frames are given light grey text on
    // white.
    for (GroupBox* group : groups) {
        QPalette palette = group->palette();
        palette.setColor(QPalette::WindowText, QColor(SkinLightGrey));
        palette.setColor(QPalette::Window, QColor(SkinWhite));
        group->setPalette(palette);
    }
}

// Controls of the template that are never shown; returns the two group frames.
std::vector<GroupBox*> Kv4410AudioPage::AddHiddenControls(bool manual, std::uint8_t statusEmbedding)
{
    using namespace kv4410_id;
    // In Auto Apply the hidden list starts at the status block's embedding position, so that value
    // serves as both the embedding and the HDMI audio source position.
    QComboBox* hdmiSource =
        AddList(kHdmiAudioSourceList, Kv4410HdmiAudioSourceItems(), manual ? -1 : statusEmbedding, 240, 230, 200);
    connect(hdmiSource, &QComboBox::activated, this, [this](int position) {
        static_cast<void>(ChooseKv4410HdmiAudioSource(context_.link, static_cast<std::uint8_t>(position)));
    });
    QComboBox* analogOut = AddList(kAnalogOutList, Kv4410DeEmbeddingItems(), 0, 240, 260, 200);
    QComboBox* aesTarget = AddList(kAesTargetList, Kv4410EmbeddingTargetItems(), 0, 240, 290, 200);
    QComboBox* analogTarget = AddList(kAnalogTargetList, Kv4410EmbeddingTargetItems(), 0, 240, 320, 200);
    for (QComboBox* list : {hdmiSource, analogOut, aesTarget, analogTarget}) {
        list->hide();
    }
    // These three lists are connected only to OnIgnoredControl, so a choice in them changes
    // neither the record nor the box.
    for (QComboBox* list : {analogOut, aesTarget, analogTarget}) {
        connect(list, &QComboBox::activated, this, OnIgnoredControl);
    }
    auto* unlabelled = new QButtonGroup(this);
    // The four unlabelled radios share one group, all at 0,0 and all hidden.
    for (int k = 0; k < 4; ++k) {
        QRadioButton* radio = AddRadio(*this, context_.scale, kFirstUnlabelledRadio + k, 0, 0);
        unlabelled->addButton(radio);
        radio->hide();
        connect(radio, &QRadioButton::clicked, this, OnIgnoredControl);
    }
    std::vector<GroupBox*> groups;
    // The two frames are returned so the constructor can recolour them.
    for (const auto& [id, title] :
         {std::pair{kDeEmbeddingGroup, "Audio De-Embedding"}, std::pair{kEmbeddingGroup, "HDMI Audio Embedding"}}) {
        auto* group = new GroupBox(title, this);
        group->setObjectName(QString::number(id));
        group->hide();
        groups.push_back(group);
    }
    return groups;
}

}  // namespace varnel
