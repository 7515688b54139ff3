/*
 * Shows the KV5820 status. A row table binds template fields to captions and to members of
 * Kv5820StatusTexts, and ShowStatus fills them from texts made out of the record in the link. The
 * constructor wires the save button, reports whether the box accepts PC control, and shows the
 * status once. Two rows have no text member.
 */
#include "panels/kv5820/kv5820_status_page.h"

#include "pagelogic/kv5820/kv5820_family.h"
#include "panels/kv5820/kv5820_ids.h"

namespace varnel {

namespace {

using namespace kv5820_id;
using Row = ValueRow<Kv5820StatusTexts>;

constexpr Row kRows[] = {
    {kFirmwareVersionField, "Firmware Version", &Kv5820StatusTexts::firmware},
    {kInputField, "Input Source Format", &Kv5820StatusTexts::input},
    {kOutputField, "Output Source Format", &Kv5820StatusTexts::output},
    {kOutputSourceField, "SDI Output Source from", &Kv5820StatusTexts::outputSource},
    {kAudioSourceField, "SDI Audio Source from", &Kv5820StatusTexts::audioSource, kAudioSourceFieldLabel},
    // Two fields of the template that nothing fills.
    {kColorSpaceField, "HDMI Color Space", nullptr},
    {kCvbsOutputField, "CVBS Output Status", nullptr},
};

}  // namespace

Kv5820StatusPage::Kv5820StatusPage(PanelContext& context, QWidget& parent)
    : StatusPageBase(context, kStatusPage, "PostNcDestroy 5820 status \n", kCustomNameEdit, kSaveNameButton,
                     "my  kv5820 name  \n", parent),
      fields_(AddValueRows<Kv5820StatusTexts>(kRows))
{
    ApplyStatusColors();
    connect(saveButton_, &QAbstractButton::clicked, this, &Kv5820StatusPage::OnSave);

    ReportPcControl(CheckPcControl<Kv5820Family>(context_.link));
    ShowStatus();
}

void Kv5820StatusPage::ShowStatus()
{
    const Kv5820StatusTexts texts = MakeKv5820StatusTexts(context_.link.kv5820);
    nameField_->setText(QString::fromStdU16String(texts.name));
    for (const auto& [field, text] : fields_) {
        field->clear();
        // texts.*text reads the member the row points at; for example, the input row yields
        // texts.input.
        field->setText(QString::fromStdString(texts.*text));
    }
}

void Kv5820StatusPage::OnSave()
{
    // SendKv5820Name takes only the link, so the edited name has to be stored in the record first.
    context_.link.kv5820.customName = nameField_->text().toStdU16String();
    // The page does not look at the answer; the next opening shows the name the box keeps.
    static_cast<void>(SendKv5820Name(context_.link));
    // The trace is written after the send, whatever its result.
    context_.link.trace("send 5820 name data \n");
}

}  // namespace varnel
