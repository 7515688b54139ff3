#include "panels/kv4410/kv4410_status_page.h"

#include "link/device_commands.h"
#include "pagelogic/kv4410/kv4410_texts.h"

namespace varnel {

Kv4410StatusPage::Kv4410StatusPage(PanelContext& context, QWidget& parent)
    : StatusPageBase(context, 154, "PostNcDestroy 4410 status \n", 1022, 1116, "  my kv4410 name  \n", parent)
{
    AddValueRow(1034, "Firmware Version", 1);
    AddValueRow(1035, "SDI Input Status", 2);
    AddValueRow(1036, "HDMI Output Status", 3);
    AddValueRow(1057, "AV Output Status", 4);
    AddValueRow(1037, "Audio De-Embedding Status", 5);
    AddValueRow(1038, "HDMI Audio Embedding Status", 6);
    AddValueRow(1056, "HDMI Color Space", 7);
    ApplyStatusColors();
    connect(saveButton_, &QAbstractButton::clicked, this, &Kv4410StatusPage::OnSave);

    ReportPcControl(CheckKv4410PcControl(context_.link));
    ShowStatus();
}

void Kv4410StatusPage::ShowStatus()
{
    const Kv4410State& state = context_.link.kv4410;
    context_.link.trace(state.customName.size() >= 2 ? "real name \n" : "normal \n");
    const Kv4410StatusTexts texts = MakeKv4410StatusTexts(state);
    nameField_->setText(QString::fromStdU16String(texts.name));
    const std::pair<int, const std::string*> fields[] = {
        {1034, &texts.firmware},   {1035, &texts.sdiInput},         {1036, &texts.hdmiOutput},
        {1057, &texts.avOutput},   {1037, &texts.audioDeEmbedding}, {1038, &texts.audioEmbedding},
        {1056, &texts.colorSpace},
    };
    for (const auto& [id, text] : fields) {
        findChild<QLineEdit*>(QString::number(id))->setText(QString::fromStdString(*text));
    }
}

void Kv4410StatusPage::OnSave()
{
    context_.link.kv4410.customName = nameField_->text().toStdU16String();
    SendKv4410Name(context_.link);
}

}  // namespace varnel
