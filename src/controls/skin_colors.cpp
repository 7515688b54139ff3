/*
 * Colours the controls of skinned windows by editing their palettes. ApplyCtlColor walks every
 * descendant widget of a window and hands each to a rule. SkinPanelCtlColor gives buttons a
 * charcoal face. SkinPageCtlColor sorts a control into label, indicator or edit kinds and sets
 * grey on charcoal, or ink on white. Controls of no kind keep their palette.
 */
#include "controls/skin_colors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "controls/skin_palette.h"

namespace varnel {

namespace {

void SetColors(QWidget& control, QRgb text, QRgb background)
{
    // Starts from the control's current palette, so roles not set here keep their colours.
    QPalette palette = control.palette();
    // All three text roles are set so labels, edits and buttons each pick up the colour from the
    // role they draw with.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(text));
    }
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, QColor(background));
    }
    control.setPalette(palette);
}

// Only the text and the field behind a control: its own parts (a radio
// button's circle, a slider's groove) keep their look.
void SetTextAndBackground(QWidget& control, QRgb text, QRgb background)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, QColor(text));
    palette.setColor(QPalette::Window, QColor(background));
    control.setPalette(palette);
}

bool IsLabelKind(const QWidget& control)
{
    // A read-only line edit counts as a label; an editable one falls through to IsEditKind.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->isReadOnly();
    }
    return qobject_cast<const QLabel*>(&control) != nullptr;
}

bool IsIndicatorKind(const QWidget& control)
{
    return qobject_cast<const QSlider*>(&control) != nullptr || qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr;
}

bool IsEditKind(const QWidget& control)
{
    return qobject_cast<const QLineEdit*>(&control) != nullptr || qobject_cast<const QComboBox*>(&control) != nullptr;
}

}  // namespace

void SkinPanelCtlColor(QWidget& control)
{
    // Only the button and window roles change, so the button keeps its text colour.
    if (qobject_cast<QAbstractButton*>(&control) != nullptr) {
        QPalette palette = control.palette();
        palette.setColor(QPalette::Button, QColor(SkinCharcoal));
        palette.setColor(QPalette::Window, QColor(SkinCharcoal));
        control.setPalette(palette);
    }
}

void SkinPageCtlColor(QWidget& control)
{
    // The order matters: a read-only line edit must reach the label case before the edit case
    // would take it.
    if (IsLabelKind(control)) {
        SetColors(control, SkinGrey, SkinCharcoal);
    } else if (IsIndicatorKind(control)) {
        SetTextAndBackground(control, SkinGrey, SkinCharcoal);
    } else if (IsEditKind(control)) {
        SetColors(control, SkinInk, SkinWhite);
        // The dropped list, a window of its own, shows the same.
        if (auto* list = qobject_cast<QComboBox*>(&control)) {
            // The view takes the palette just set on the combo box.
            list->view()->setPalette(control.palette());
        }
    }
}

void ApplyCtlColor(QWidget& window, void (*rule)(QWidget&))
{
    // findChildren searches recursively, so nested controls are included but the window itself is
    // not.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        rule(*control);
    }
}

}  // namespace varnel
