#include "panels/kv5820/kv5820_status_page.h"

#include "link/device_commands.h"
#include "pagelogic/kv5820/kv5820_texts.h"

namespace varnel {

Kv5820StatusPage::Kv5820StatusPage(PanelContext& context, QWidget& parent)
    : StatusPageBase(context, 166, "PostNcDestroy 5820 status \n", 1077, 1023, "my  kv5820 name  \n", parent)
{
    AddValueRow(1078, "Firmware Version", 1);
    AddValueRow(1079, "Input Source Format", 2);
    AddValueRow(1080, "Output Source Format", 3);
    AddValueRow(1081, "SDI Output Source from", 4);
    AddValueRow(1082, "SDI Audio Source from", 5, 1039);
    // Two fields of the template that nothing fills.
    AddValueRow(1083, "HDMI Color Space", 6, 0, false);
    AddValueRow(1084, "CVBS Output Status", 7, 0, false);
    ApplyStatusColors();
    connect(saveButton_, &QAbstractButton::clicked, this, &Kv5820StatusPage::OnSave);

    ReportPcControl(CheckKv5820PcControl(context_.link));
    ShowStatus();
}

void Kv5820StatusPage::ShowStatus()
{
    const Kv5820StatusTexts texts = MakeKv5820StatusTexts(context_.link.kv5820);
    nameField_->setText(QString::fromStdU16String(texts.name));
    const std::pair<int, const std::string*> fields[] = {
        {1078, &texts.firmware},     {1079, &texts.input},       {1080, &texts.output},
        {1081, &texts.outputSource}, {1082, &texts.audioSource},
    };
    for (const auto& [id, text] : fields) {
        auto* field = findChild<QLineEdit*>(QString::number(id));
        field->clear();
        field->setText(QString::fromStdString(*text));
    }
}

void Kv5820StatusPage::OnSave()
{
    context_.link.kv5820.customName = nameField_->text().toStdU16String();
    SendKv5820Name(context_.link);
    context_.link.trace("send 5820 name data \n");
}

}  // namespace varnel
