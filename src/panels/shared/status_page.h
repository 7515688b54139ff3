#pragma once

#include <QLineEdit>

#include "pagelogic/shared/pc_control_check.h"
#include "panels/shared/name_edit.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// What the status pages of both families share: the name field with its
// Save button, read-only value rows, the status colours, Enter consumed, and
// the message when the box does not take commands.
class StatusPageBase : public SkinPage {
    Q_OBJECT

protected:
    StatusPageBase(PanelContext& context, int templateId, const char* goneTrace, int nameId, int saveId,
                   const char* enterInNameTrace, QWidget& parent);

    // A read-only value field beside its label, on row `row` below the name;
    // a row that is not `shown` stays hidden with its label.
    QLineEdit* AddValueRow(int id, const QString& label, int row, int labelId = 0, bool shown = true);
    // The status colours: value fields light grey on dark grey, labels grey.
    void ApplyStatusColors();
    // "Please set DIP switches to "Controls-PC"." unless the box took the probe.
    void ReportPcControl(PcControlResult result);

    NameEdit* nameField_;
    SkinButton* saveButton_;
    std::vector<QLineEdit*> valueFields_;

private:
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
