#pragma once

#include <QLineEdit>
#include <functional>
#include <vector>

#include "panels/shared/margin_slider.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// What the overlay pages of both families share: margin rows of a box and a
// slider. The box follows the slider on every repaint, but a margin is taken
// (stored and, in "Auto Apply", sent) only when the left mouse button is
// released over its slider; moves by the keyboard change only the box.
// Enter is consumed.
class OverlayPageBase : public SkinPage {
    Q_OBJECT

protected:
    OverlayPageBase(PanelContext& context, int templateId, const char* goneTrace, QWidget& parent);

    // A label, a box showing `value` as "%d%%" and a slider at `value`.
    // `take` stores and sends a released position.
    MarginSlider* AddMarginRow(const QString& label, int boxId, int sliderId, int y, int value,
                               std::function<void(std::uint8_t)> take);
    // A box that follows its slider on every repaint, with "data is %d".
    void ShowOnPaint(MarginSlider& slider, QLineEdit& box);

private:
    bool PreTranslate(QWidget& target, QEvent& event);

    struct Margin {
        MarginSlider* slider;
        std::function<void(std::uint8_t)> take;
    };
    std::vector<Margin> margins_;
    PreTranslateFilter filter_;
};

}  // namespace varnel
