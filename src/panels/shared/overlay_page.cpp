/*
 * Builds the margin rows shared by the overlay pages and passes a margin on only when the left
 * mouse button is released. Each row records its slider and its take callback in margins_. The
 * page's filter sends key and mouse events to PreTranslate first. PreTranslate consumes Enter, and
 * on a left release over a recorded slider it reads that slider's value and hands it to the row's
 * callback. Between releases, the box follows the slider through the Painted signal.
 */
#include "panels/shared/overlay_page.h"

#include <QMouseEvent>

namespace varnel {

OverlayPageBase::OverlayPageBase(PanelContext& context, int templateId, const char* goneTrace, QWidget& parent)
    : SkinPage(context, templateId, goneTrace, parent),
      filter_(*this, [this](QWidget& target, QEvent& event) { return PreTranslate(target, event); })
{
}

void OverlayPageBase::AddMarginRow(const QString& label, int boxId, int sliderId, int y, int value,
                                   std::function<void(std::uint8_t)> take)
{
    QLabel* rowLabel = AddLabel(label, 40, y, 150);
    QLineEdit* box = AddEdit(boxId, 200, y, 60, false);
    box->setText(MarginText(value));
    auto* slider = new MarginSlider(this);
    slider->setObjectName(QString::number(sliderId));
    slider->setGeometry(context_.scale.Rect(270, y, 190, 22));
    slider->setValue(value);
    Name(*rowLabel, *slider);
    box->setAccessibleName(label + " in percent");
    ShowOnPaint(*slider, *box);
    // Recording the row is what lets PreTranslate recognise a release over this slider; a slider
    // not in margins_ never passes a margin on.
    margins_.push_back({slider, std::move(take)});
}

void OverlayPageBase::ShowOnPaint(MarginSlider& slider, QLineEdit& box)
{
    connect(&slider, &MarginSlider::Painted, &box, [this, &box](int position) {
        context_.link.trace("data is %d \n", position);
        box.setText(PaddedMarginText(position));
    });
}

// Runs before the slider sees the release, so the position read is the one
// the drag left.
bool OverlayPageBase::PreTranslate(QWidget& target, QEvent& event)
{
    if (IsEnterKeyDown(event)) {
        return true;
    }
    if (event.type() != QEvent::MouseButtonRelease ||
        static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton) {
        return false;
    }
    for (const Margin& margin : margins_) {
        // The target may be the slider itself or a widget inside it.
        if (&target == margin.slider || margin.slider->isAncestorOf(&target)) {
            const int position = margin.slider->value();
            context_.link.trace("send data is %d \n", position);
            margin.take(static_cast<std::uint8_t>(position));
        }
    }
    // Returning false lets the slider still handle the release itself.
    return false;
}

}  // namespace varnel
