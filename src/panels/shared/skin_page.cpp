/*
 * Gives every device page its base: an opaque widget painted with the page skin, with helpers that
 * place labels, lists, edits and command buttons at 96-dpi coordinates scaled through the context.
 * Each helper stores the control's numeric id as its object name, so the control can be found by
 * id. The destructor writes the page's gone line to the trace.
 */
#include "panels/shared/skin_page.h"

#include <QPainter>

#include "controls/skin_background.h"
#include "controls/skin_palette.h"
#include "controls/wheel_guard.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

constexpr int kControlHeight = 22;

}  // namespace

SkinPage::SkinPage(PanelContext& context, int templateId, const char* goneTrace, QWidget& parent)
    : QWidget(&parent), context_(context), goneTrace_(goneTrace)
{
    setObjectName(QString::number(templateId));
    // The page skin covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // This size is only a starting one; the tab panel then sets the page's geometry to the page
    // frame's rectangle.
    resize(500, 360);
}

SkinPage::~SkinPage()
{
    context_.link.trace("%s", goneTrace_);
}

void SkinPage::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintSkinBackground(painter, *this, resource::kPageSkin);
}

QLabel* SkinPage::AddLabel(const QString& text, int x, int y, int width, int id)
{
    auto* label = new QLabel(text, this);
    // An id of 0 marks a label nobody looks up, so it keeps an empty object name.
    if (id != 0) {
        label->setObjectName(QString::number(id));
    }
    label->setGeometry(context_.scale.Rect(x, y, width, kControlHeight));
    return label;
}

void SkinPage::Name(QLabel& label, QWidget& control)
{
    control.setAccessibleName(label.text());
}

QComboBox* SkinPage::AddList(int id, const std::vector<std::string>& items, int position, int x, int y, int width)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    list->setGeometry(context_.scale.Rect(x, y, width, kControlHeight));
    FillList(*list, items, position);
    WheelGuard::Guard(*list);
    return list;
}

QLineEdit* SkinPage::AddEdit(int id, int x, int y, int width, bool readOnly)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(context_.scale.Rect(x, y, width, kControlHeight));
    edit->setReadOnly(readOnly);
    return edit;
}

SkinButton* SkinPage::AddCommandButton(int id, const QString& text, int x, int y, int width)
{
    auto* button = new SkinButton(this);
    button->setObjectName(QString::number(id));
    button->setText(text);
    // Command buttons are 26 units tall, 4 more than kControlHeight.
    button->setGeometry(context_.scale.Rect(x, y, width, 26));
    MakeCommandButton(*button);
    return button;
}

void FillList(QComboBox& list, const std::vector<std::string>& items, int position)
{
    // Clearing first makes a refill replace the entries rather than append to them.
    list.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        list.insertItem(static_cast<int>(i), QString::fromStdString(items[i]));
    }
    // Example: with three items, a position of 3 or -1 gives index -1, meaning no selection; a
    // position of 1 selects the second item.
    list.setCurrentIndex(position >= 0 && position < list.count() ? position : -1);
}

void MakeCommandButton(SkinButton& button)
{
    button.SetStateColor(SkinButton::HoverBackground, SkinDarkGrey);
    button.SetStateColor(SkinButton::HoverText, SkinGrey);
    button.SetStateColor(SkinButton::NormalBackground, SkinDarkGrey);
    button.SetStateColor(SkinButton::NormalText, SkinGrey);
    // The focused face keeps the same dark grey, so taking focus does not change how the button
    // looks.
    button.SetStateColor(SkinButton::FocusBackground, SkinDarkGrey);
}

}  // namespace varnel
