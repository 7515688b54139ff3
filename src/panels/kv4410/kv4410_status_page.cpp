/*
 * Shows the KV4410 status. A row table binds each template field to a caption and to a member of
 * Kv4410StatusTexts, and ShowStatus fills the fields from texts made out of the record in the
 * link. The constructor wires the save button, reports whether the box accepts PC control, then
 * shows the status once. OnSave stores the edited name in the record before sending it.
 */
#include "panels/kv4410/kv4410_status_page.h"

#include "pagelogic/kv4410/kv4410_family.h"
#include "panels/kv4410/kv4410_ids.h"

namespace varnel {

namespace {

using namespace kv4410_id;
using Row = ValueRow<Kv4410StatusTexts>;

// Each row's member pointer picks which string of the texts fills that field.
constexpr Row kRows[] = {
    {kFirmwareVersionField, "Firmware Version", &Kv4410StatusTexts::firmware},
    {kSdiInputField, "SDI Input Status", &Kv4410StatusTexts::sdiInput},
    {kHdmiOutputField, "HDMI Output Status", &Kv4410StatusTexts::hdmiOutput},
    {kAvOutputField, "AV Output Status", &Kv4410StatusTexts::avOutput},
    {kAudioDeEmbeddingField, "Audio De-Embedding Status", &Kv4410StatusTexts::audioDeEmbedding},
    {kAudioEmbeddingField, "HDMI Audio Embedding Status", &Kv4410StatusTexts::audioEmbedding},
    {kColorSpaceField, "HDMI Color Space", &Kv4410StatusTexts::colorSpace},
};

}  // namespace

Kv4410StatusPage::Kv4410StatusPage(PanelContext& context, QWidget& parent)
    : StatusPageBase(context, kStatusPage, "PostNcDestroy 4410 status \n", kCustomNameEdit, kSaveNameButton,
                     "  my kv4410 name  \n", parent),
      fields_(AddValueRows<Kv4410StatusTexts>(kRows))
{
    ApplyStatusColors();
    connect(saveButton_, &QAbstractButton::clicked, this, &Kv4410StatusPage::OnSave);

    ReportPcControl(CheckPcControl<Kv4410Family>(context_.link));
    ShowStatus();
}

void Kv4410StatusPage::ShowStatus()
{
    const Kv4410State& state = context_.link.kv4410;
    // This only traces: a name of at least two UTF-16 units counts as set, so "A" traces normal
    // and "AB" traces real name.
    context_.link.trace(state.customName.size() >= 2 ? "real name \n" : "normal \n");
    const Kv4410StatusTexts texts = MakeKv4410StatusTexts(state);
    nameField_->setText(QString::fromStdU16String(texts.name));
    for (const auto& [field, text] : fields_) {
        // texts.*text reads the member the row points at; for example, the firmware row yields
        // texts.firmware.
        field->setText(QString::fromStdString(texts.*text));
    }
}

void Kv4410StatusPage::OnSave()
{
    // SendKv4410Name takes only the link, so the edited name has to be in the record before the
    // call.
    context_.link.kv4410.customName = nameField_->text().toStdU16String();
    // The page does not look at the answer; the next opening shows the name the box keeps.
    static_cast<void>(SendKv4410Name(context_.link));
}

}  // namespace varnel
