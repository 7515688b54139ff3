#pragma once

#include <QLineEdit>
#include <span>
#include <string>
#include <vector>

#include "pagelogic/shared/pc_control_check.h"
#include "panels/shared/name_edit.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// One value row of a status page: a read-only field beside its label, filled
// from a text of the family's status texts.
template <typename Texts>
struct ValueRow {
    int id;
    const char* label;
    std::string Texts::*text;  // null: a field of the template that nothing fills; it stays hidden
    int labelId = 0;
};

// A value row's field and the text it shows.
template <typename Texts>
struct ValueField {
    QLineEdit* field;
    std::string Texts::*text;
};

// What the status pages of both families share: the name field with its
// Save button, read-only value rows, the status colours, Enter consumed, and
// the message when the box does not take commands.
class StatusPageBase : public SkinPage {
    Q_OBJECT

protected:
    StatusPageBase(PanelContext& context, int templateId, const char* goneTrace, int nameId, int saveId,
                   const char* enterInNameTrace, QWidget& parent);

    // The rows below the name, in order; returns the fields that show a text.
    template <typename Texts>
    std::vector<ValueField<Texts>> AddValueRows(std::span<const ValueRow<Texts>> rows)
    {
        std::vector<ValueField<Texts>> fields;
        for (const ValueRow<Texts>& row : rows) {
            QLineEdit* field = AddValueRow(row.id, row.label, row.labelId, row.text != nullptr);
            if (row.text != nullptr) {
                fields.push_back({field, row.text});
            }
        }
        return fields;
    }
    // The status colours: value fields light grey on dark grey, labels grey.
    void ApplyStatusColors();
    // "Please set DIP switches to "Controls-PC"." when the box did not take
    // the probe. A box whose name could not be probed gets no message: the
    // check could not tell (the trace says why).
    void ReportPcControl(const PcControlCheck& check);

    NameEdit* nameField_;
    SkinButton* saveButton_;

private:
    QLineEdit* AddValueRow(int id, const char* label, int labelId, bool shown);

    std::vector<QLineEdit*> valueFields_;
    PreTranslateFilter enterFilter_;
};

}  // namespace varnel
