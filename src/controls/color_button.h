#pragma once

#include <QAbstractButton>
#include <QRgb>

#include "controls/skin_palette.h"

namespace varnel {

// The main window's buttons: a filled rounded face in the colour of the
// mouse state, and the caption centred on it in `textColor`. Every state
// colour is the skin's field colour, so the button reads as its caption.
class ColorButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class ColorButtonState { Normal = 0, Down = 1, Hover = 2, Disabled = 3 };

    explicit ColorButton(QWidget* parent = nullptr);

    ColorButtonState state = ColorButtonState::Normal;
    QRgb downColor = SkinCharcoal;
    QRgb hoverColor = SkinCharcoal;
    QRgb normalColor = SkinCharcoal;
    QRgb disabledColor = SkinCharcoal;
    QRgb textColor = SkinGrey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetState(ColorButtonState newState);
};

}  // namespace varnel
