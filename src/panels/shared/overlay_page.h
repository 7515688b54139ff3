#pragma once

#include <QLineEdit>
#include <functional>
#include <vector>

#include "panels/shared/margin_slider.h"
#include "panels/shared/pre_translate.h"
#include "panels/shared/skin_page.h"

namespace varnel {

// The ids of the rows both overlay pages open with.
struct OverlayRowIds {
    int overlaysList;
    int verticalMarginBox;
    int verticalMarginSlider;
    int horizontalMarginBox;
    int horizontalMarginSlider;
};

// What the overlay pages of both families share: the overlay mode and the
// margin rows of a box and a slider. The box follows the slider on every repaint, but a margin is taken
// (stored and, in "Auto Apply", sent) only when the left mouse button is
// released over its slider; moves by the keyboard change only the box.
// Enter is consumed.
class OverlayPageBase : public SkinPage {
    Q_OBJECT

protected:
    OverlayPageBase(PanelContext& context, int templateId, const char* goneTrace, QWidget& parent);

    // "Overlays Enable" with its list, then the vertical and the horizontal
    // margin rows.
    template <typename State>
    void AddOverlayRows(const OverlayRowIds& ids, const SettingDescriptor<State>& overlays,
                        const SettingDescriptor<State>& verticalMargin,
                        const SettingDescriptor<State>& horizontalMargin, State& state)
    {
        Name(*AddLabel("Overlays Enable", 40, 50, 150),
             *AddSettingList(ids.overlaysList, overlays, state, 200, 50, 200));
        AddMarginRow("Vertical Margin", ids.verticalMarginBox, ids.verticalMarginSlider, 110, verticalMargin, state);
        AddMarginRow("Horizonal Margin", ids.horizontalMarginBox, ids.horizontalMarginSlider, 160, horizontalMargin,
                     state);
    }

private:
    // A label, a box showing the margin `setting` as "%d%%" and a slider at
    // it. A released position changes the setting (in "Auto Apply" it is
    // sent); the page does not look at how the exchange went.
    template <typename State>
    void AddMarginRow(const QString& label, int boxId, int sliderId, int y, const SettingDescriptor<State>& setting,
                      State& state)
    {
        AddMarginRow(label, boxId, sliderId, y, ActiveBlock(state).*setting.field,
                     [this, &setting, &state](std::uint8_t position) {
                         static_cast<void>(ChangeSetting(context_.link, state, setting, position));
                     });
    }

    void AddMarginRow(const QString& label, int boxId, int sliderId, int y, int value,
                      std::function<void(std::uint8_t)> take);
    // A box that follows its slider on every repaint, with "data is %d".
    void ShowOnPaint(MarginSlider& slider, QLineEdit& box);

    bool PreTranslate(QWidget& target, QEvent& event);

    struct Margin {
        MarginSlider* slider;
        std::function<void(std::uint8_t)> take;
    };
    std::vector<Margin> margins_;
    PreTranslateFilter filter_;
};

}  // namespace varnel
