#pragma once

#include <QSlider>

namespace varnel {

// A horizontal 0..100 slider without tick marks that says each time it
// paints, as the trackbar's custom-draw notification did. It moves by the
// left button, the keys, and the wheel while it has the focus.
class MarginSlider : public QSlider {
    Q_OBJECT

public:
    explicit MarginSlider(QWidget* parent = nullptr);

signals:
    void Painted(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// "%d%%" (on opening) and "%02d%%" (on every repaint) of a margin.
QString MarginText(int value);
QString PaddedMarginText(int value);

}  // namespace varnel
