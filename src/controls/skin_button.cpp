/*
 * A self-painted button driven by six state colours, up to two masked images, a flat-style hover
 * flag and an optional snapshot of the parent. Setters store one piece of state and may schedule a
 * repaint. Hover is tracked only in flat style and is cleared on leave, focus loss, window
 * deactivation and disabling. paintEvent draws in a fixed order: background (parent snapshot or
 * state colour), border, image, caption, focus mark. The image narrows the rectangle the caption
 * is centred in.
 */
#include "controls/skin_button.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QPainter>
#include <QStyle>

#include "controls/focus_mark.h"
#include "controls/parent_snapshot.h"

namespace varnel {

namespace {

// Pure black pixels in button images are masked out.
constexpr QRgb kKeyColor = qRgb(0, 0, 0);

}  // namespace

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent)
{
    // Every background slot starts as the palette's button face and every text slot as its button
    // text, so an uncoloured button looks plain.
    const QPalette& palette = QApplication::palette();
    const QRgb face = palette.color(QPalette::Button).rgb();
    const QRgb text = palette.color(QPalette::ButtonText).rgb();
    colors_ = {face, text, face, text, face, text};
}

SkinButton::ImagesResult SkinButton::SetImages(const QImage& first, const QImage& second)
{
    // Both images are cleared first; a null first image leaves the button without images and still
    // reports Set.
    images_ = {};
    if (first.isNull()) {
        update();
        return ImagesResult::Set;
    }
    const QImage sources[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // A null second image is skipped, leaving slot 1 empty so the first image is drawn in
        // every state.
        if (sources[i].isNull()) {
            continue;
        }
        if (sources[i].width() <= 0 || sources[i].height() <= 0) {
            images_ = {};
            return ImagesResult::SizeUnreadable;
        }
        // createMaskFromColor with MaskInColor marks the key-colour pixels transparent.
        QPixmap pixmap = QPixmap::fromImage(sources[i]);
        // Pixels of the key colour become transparent.
        const QBitmap mask = pixmap.createMaskFromColor(QColor(kKeyColor), Qt::MaskInColor);
        if (mask.isNull()) {
            // A failure also drops an image already set in slot 0.
            images_ = {};
            return ImagesResult::MaskFailed;
        }
        pixmap.setMask(mask);
        images_[i].pixmap = pixmap;
    }
    update();
    return ImagesResult::Set;
}

void SkinButton::SetStateColor(ButtonColorSlot slot, QRgb color, bool repaint)
{
    colors_[slot] = color;
    // Passing false lets several changes share one later update().
    if (repaint) {
        update();
    }
}

void SkinButton::SetFlatStyle(bool on, bool repaint)
{
    flat_ = on;
    if (repaint) {
        update();
    }
}

void SkinButton::EnableBorder(bool on, bool repaint)
{
    borderEnabled_ = on;
    if (repaint) {
        update();
    }
}

void SkinButton::UseParentBackground(bool repaint)
{
    parentBackground_ = true;
    // Dropping the cache makes the next paintEvent take a fresh snapshot.
    backgroundCache_ = QPixmap();
    if (repaint) {
        update();
    }
}

void SkinButton::CancelHover()
{
    // Hover is only ever set in flat style, so this does nothing otherwise.
    if (flat_ && hovered_) {
        hovered_ = false;
        update();
    }
}

// Dragging onto the button with the left button held does not light it.
void SkinButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // mouseButtons() is read at entry, so a press that began elsewhere leaves the button unlit.
    if (flat_ && !hovered_ && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        hovered_ = true;
        update();
    }
}

void SkinButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    CancelHover();
}

void SkinButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    CancelHover();
}

void SkinButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::ActivationChange:
        // A button in a window that is no longer active drops its hover.
        if (!isActiveWindow()) {
            CancelHover();
        }
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // Focus moves to the next widget in the tab chain, so a disabled button is not left
            // holding it.
            if (hasFocus()) {
                focusNextChild();
            }
            CancelHover();
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // New system colours: capture the parent again on the next draw.
        backgroundCache_ = QPixmap();
        break;
    default: break;
    }
}

void SkinButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect itemRect = rect();
    // The snapshot is taken once and reused until UseParentBackground or a palette or style change
    // clears it.
    if (parentBackground_) {
        if (backgroundCache_.isNull()) {
            backgroundCache_ = SnapshotParentUnder(*this);
        }
        painter.drawPixmap(0, 0, backgroundCache_);
    } else {
        PaintBackground(painter, itemRect);
    }
    // The border shows only while pressed or hovered.
    if (borderEnabled_ && (isDown() || hovered_)) {
        PaintBorder(painter, itemRect);
    }
    // A copy, because PaintImage narrows it for the caption.
    QRect captionRect = itemRect;
    PaintImage(painter, captionRect);
    PaintCaption(painter, captionRect);
    if (hasFocus()) {
        // The focus mark always uses NormalText, whatever the state.
        PaintFocusMark(painter, itemRect, QColor(colors_[NormalText]));
    }
}

void SkinButton::PaintBackground(QPainter& painter, const QRect& rect)
{
    QRgb color = colors_[NormalBackground];
    // Press and hover share HoverBackground; the focus colour applies only when neither holds.
    if (hovered_ || isDown()) {
        color = colors_[HoverBackground];
    } else if (hasFocus()) {
        color = colors_[FocusBackground];
    }
    painter.fillRect(rect, QColor(color));
}

// A one-pixel 3D edge: sunken while pressed, raised otherwise.
void SkinButton::PaintBorder(QPainter& painter, const QRect& rect)
{
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor topLeft = isDown() ? shadow : light;
    const QColor bottomRight = isDown() ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void SkinButton::PaintImage(QPainter& painter, QRect& captionRect)
{
    if (images_[0].pixmap.isNull()) {
        return;
    }
    const bool useFirst = isDown() || hovered_ || images_[1].pixmap.isNull();
    const QPixmap& image = useFirst ? images_[0].pixmap : images_[1].pixmap;
    QPoint place;
    // With a caption the image sits 3 pixels from the left, and the caption area starts 3 pixels
    // past it: a 16-wide image in a button starting at 0 leaves the caption from 19.
    if (!text().isEmpty()) {
        place.setX(rect().left() + 3);
        captionRect.setLeft(captionRect.left() + image.width() + 3);
    } else {
        place.setX((rect().width() - image.width()) / 2);
    }
    place.setY((rect().height() - image.height()) / 2);
    // Pressed images shift one pixel right and down, as the caption does.
    if (isDown()) {
        place += QPoint(1, 1);
    }
    if (!isEnabled() && showDisabledImage_) {
        // A disabled button draws the style's greyed version of the image.
        painter.drawPixmap(place, style()->generatedIconPixmap(QIcon::Disabled, image, nullptr));
        return;
    }
    painter.drawPixmap(place, image);
}

void SkinButton::PaintCaption(QPainter& painter, QRect captionRect)
{
    const QString caption = text();
    if (caption.isEmpty()) {
        return;
    }
    if (isDown()) {
        captionRect.translate(1, 1);
    }
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;
    // Centre the text's extent in the caption rectangle.
    const QRect measured = painter.fontMetrics().boundingRect(captionRect, flags, caption);
    QRect textRect(captionRect.topLeft(), measured.size());
    textRect.translate((captionRect.width() - measured.width()) / 2, (captionRect.height() - measured.height()) / 2);
    // A disabled caption is drawn engraved: a light copy one pixel down-right under a dark copy.
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(textRect, flags, caption);
        return;
    }
    const bool lit = hovered_ || isDown();
    painter.setPen(QColor(colors_[lit ? HoverText : NormalText]));
    painter.drawText(textRect, flags, caption);
}

}  // namespace varnel
