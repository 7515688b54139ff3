#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QRgb>
#include <array>

namespace varnel {

// The bitmap button of the device panels and their pages: flat, painting
// every pixel itself. Used as an image tab button (no border, the parent's
// own pixels behind a 100 x 65 image) and as a command button (a grey face,
// a raised edge while hovered, a sunken edge and a one-pixel shift while
// pressed).
class SkinButton : public QAbstractButton {
    Q_OBJECT

public:
    enum ButtonColorSlot {
        HoverBackground = 0,
        HoverText = 1,
        NormalBackground = 2,
        NormalText = 3,
        FocusBackground = 4,
        FocusText = 5,  // stored only; nothing draws with it
    };

    // Results of SetImages; on a failure the button keeps no image.
    enum class ImagesResult { Set = 0, SizeUnreadable = 1, MaskFailed = 2 };

    explicit SkinButton(QWidget* parent = nullptr);

    // The first image is drawn while pressed or hovered, the second (if any)
    // otherwise. Pixels of the key colour, black, leave what lies behind.
    ImagesResult SetImages(const QImage& first, const QImage& second = QImage());
    void SetStateColor(ButtonColorSlot slot, QRgb color, bool repaint = true);
    void SetFlatStyle(bool on, bool repaint = true);
    void EnableBorder(bool on, bool repaint = true);
    // Paint the parent's own pixels behind the image, captured on the next draw.
    void UseParentBackground(bool repaint = true);

    bool IsHovered() const { return hovered_; }
    bool HasBackgroundCache() const { return !backgroundCache_.isNull(); }
    QRgb StateColor(ButtonColorSlot slot) const { return colors_[slot]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct ButtonImage {
        QPixmap pixmap;  // with the key colour masked out
    };

    void CancelHover();
    void PaintBackground(QPainter& painter, const QRect& rect);
    void PaintBorder(QPainter& painter, const QRect& rect);
    void PaintImage(QPainter& painter, QRect& captionRect);
    void PaintCaption(QPainter& painter, QRect captionRect);

    bool flat_ = true;
    bool borderEnabled_ = true;
    bool parentBackground_ = false;
    bool hovered_ = false;
    bool showDisabledImage_ = true;
    std::array<QRgb, 6> colors_;
    std::array<ButtonImage, 2> images_;
    QPixmap backgroundCache_;
};

}  // namespace varnel
