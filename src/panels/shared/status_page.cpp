/*
 * Lays out the status pages on a fixed grid, with the custom name in row 0 and read-only value
 * rows beneath it, and holds the colours and the PC-control message both families use.
 * valueFields_ keeps every field in creation order. Its size gives the next row number, and
 * ApplyStatusColors recolours every field in it. The page's filter consumes every Enter so that no
 * default button fires, and traces it only when the name field has focus.
 */
#include "panels/shared/status_page.h"

#include "controls/skin_colors.h"
#include "controls/skin_palette.h"

namespace varnel {

namespace {

constexpr int kNameLimit = 16;
constexpr int kLabelX = 40;
constexpr int kLabelWidth = 190;
constexpr int kFieldX = 240;
constexpr int kFieldWidth = 180;

int RowY(int row)
{
    // Rows are 38 units apart starting at y = 30: row 0 is at 30 and row 2 at 106.
    return 30 + 38 * row;
}

}  // namespace

// The Save button sits at x = 240 + 180 + 10 = 430 and 2 units above the row, which centres its
// 26-unit height on the 22-unit field.
StatusPageBase::StatusPageBase(PanelContext& context, int templateId, const char* goneTrace, int nameId, int saveId,
                               const char* enterInNameTrace, QWidget& parent)
    : SkinPage(context, templateId, goneTrace, parent),
      nameField_(new NameEdit(kNameLimit, this)),
      saveButton_(AddCommandButton(saveId, "Save", kFieldX + kFieldWidth + 10, RowY(0) - 2, 60)),
      enterFilter_(*this, [this, enterInNameTrace](QWidget&, QEvent& event) {
          if (!IsEnterKeyDown(event)) {
              return false;
          }
          if (nameField_->hasFocus()) {
              context_.link.trace("%s", enterInNameTrace);
          }
          return true;
      })
{
    Name(*AddLabel("Custom Name", kLabelX, RowY(0), kLabelWidth), *nameField_);
    nameField_->setObjectName(QString::number(nameId));
    nameField_->setGeometry(context_.scale.Rect(kFieldX, RowY(0), kFieldWidth, 22));
    // The name field counts as row 0, so the first AddValueRow lands on row 1.
    valueFields_.push_back(nameField_);
}

// A row below the last one, the name's row being row 0.
QLineEdit* StatusPageBase::AddValueRow(int id, const char* label, int labelId, bool shown)
{
    // A hidden row still takes a row number, so it leaves a gap rather than moving the rows below
    // it up.
    const int row = static_cast<int>(valueFields_.size());
    QLabel* rowLabel = AddLabel(label, kLabelX, RowY(row), kLabelWidth, labelId);
    QLineEdit* field = AddEdit(id, kFieldX, RowY(row), kFieldWidth, true);
    Name(*rowLabel, *field);
    rowLabel->setVisible(shown);
    field->setVisible(shown);
    valueFields_.push_back(field);
    return field;
}

void StatusPageBase::ApplyStatusColors()
{
    ApplyCtlColor(*this, SkinPageCtlColor);
    for (QLineEdit* field : valueFields_) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, QColor(SkinLightGrey));
        palette.setColor(QPalette::Base, QColor(SkinDarkGrey));
        field->setPalette(palette);
    }
}

void StatusPageBase::ReportPcControl(const PcControlCheck& check)
{
    // Only IgnoresWrites and NoAnswer give the message; any other result shows nothing here.
    if (check.result == PcControlResult::IgnoresWrites || check.result == PcControlResult::NoAnswer) {
        context_.messages.ShowMessage(QStringLiteral("Please set DIP switches to \"Controls-PC\"."),
                                      QStringLiteral("Err"));
    }
}

}  // namespace varnel
