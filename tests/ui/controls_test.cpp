/*
 * Renders the skinned controls over a plain-colour parent and checks their pixels and states.
 * Hover, press and leave are driven by events sent straight to the widget, so no real pointer is
 * needed. Render grabs a widget into 32-bit RGB with opaque alpha. InkBox locates where the
 * caption was drawn, and StrongestInk finds its full colour through the antialiasing. Tab buttons
 * and the group box are checked to keep the parent pixels captured on first paint until told to
 * recapture.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/color_button.h"
#include "controls/group_box.h"
#include "controls/skin_background.h"
#include "controls/skin_button.h"
#include "controls/skin_palette.h"
#include "panels/shared/skin_page.h"
#include "resources/resource_ids.h"

namespace varnel {
namespace {

// A parent that paints one colour, or the panel skin.
class Backdrop : public QWidget {
public:
    // Defaults to the charcoal skin colour at 300 by 200, so every child button in these tests
    // fits inside.
    explicit Backdrop(QRgb color = SkinCharcoal) : color_(color) { resize(300, 200); }
    void SetColor(QRgb color)
    {
        color_ = color;
        // Repaints, so a child that did not cache the parent will show the new colour on its next
        // grab.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(color_)); }

private:
    QRgb color_;
};

void Enter(QWidget& widget)
{
    // An enter at the widget-local point (5, 5), with the global position mapped from it.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&widget, &event);
}

void Leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

QImage Render(QWidget& widget)
{
    // RGB32 stores alpha as 0xFF, so pixels compare with colours ORed with 0xFF000000.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of pixels that are not `background`.
QRect InkBox(const QImage& image, QRgb background, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != (background | 0xFF000000u)) {
                // Uniting an empty QRect with a 1 by 1 rect gives that rect, so the box starts at
                // the first ink pixel. If there is no ink, the box stays empty.
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// The ink pixel farthest from the charcoal face: with smoothed text, the
// colour the text is drawn in.
QRgb StrongestInk(const QImage& image, const QRect& area)
{
    QRgb strongest = SkinCharcoal;
    int farthest = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Manhattan distance over the three channels from charcoal. A pixel equal to charcoal
            // scores 0.
            const int distance = std::abs(qRed(pixel) - qRed(SkinCharcoal)) +
                                 std::abs(qGreen(pixel) - qGreen(SkinCharcoal)) +
                                 std::abs(qBlue(pixel) - qBlue(SkinCharcoal));
            // The strict comparison keeps the first pixel found at the greatest distance.
            if (distance > farthest) {
                farthest = distance;
                strongest = pixel;
            }
        }
    }
    return strongest;
}

TEST(ColorButton, FaceReadsAsItsCaptionInTextColor)
{
    // A red parent would show through anywhere the face failed to cover.
    Backdrop parent(qRgb(200, 0, 0));
    ColorButton button(&parent);
    button.setGeometry(10, 10, 195, 45);
    button.setText("SCANNING");
    parent.show();
    QImage image = Render(button);
    EXPECT_EQ(QColor(image.pixel(3, 22)), QColor(SkinCharcoal));  // the face
    // The search area leaves a 2-pixel margin on each side of the 195 by 45 button.
    const QRect ink = InkBox(image, SkinCharcoal, QRect(2, 2, 191, 41));
    ASSERT_FALSE(ink.isEmpty());
    // A width of 195 puts the centre column near 97, and a height of 45 puts the centre row near
    // 22.
    EXPECT_NEAR(ink.center().x(), 97, 3);  // centred
    EXPECT_NEAR(ink.center().y(), 22, 4);
    EXPECT_EQ(StrongestInk(image, ink), SkinGrey | 0xFF000000u);

    // The earlier ink box is reused, since only the colour changes and the caption stays in place.
    button.textColor = SkinBlue;
    button.update();
    image = Render(button);
    EXPECT_EQ(StrongestInk(image, ink), SkinBlue | 0xFF000000u);
    EXPECT_EQ(QColor(image.pixel(3, 22)), QColor(SkinCharcoal));
}

TEST(ColorButton, StateFollowsTheMouse)
{
    Backdrop parent;
    ColorButton button(&parent);
    button.setGeometry(0, 0, 100, 40);
    parent.show();
    using State = ColorButton::ColorButtonState;
    Enter(button);
    EXPECT_EQ(button.state, State::Hover);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 20), button.mapToGlobal(QPointF(50, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    EXPECT_EQ(button.state, State::Down);
    // Dragged out while held: the first move outside ends the hover.
    QMouseEvent out(QEvent::MouseMove, QPointF(150, 20), button.mapToGlobal(QPointF(150, 20)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &out);
    EXPECT_EQ(button.state, State::Normal);
    Leave(button);
    EXPECT_EQ(button.state, State::Normal);
    button.setEnabled(false);
    // Rendering comes before the check, so the Disabled state is read after a paint.
    Render(button);
    EXPECT_EQ(button.state, State::Disabled);
}

TEST(SkinButton, CommandButtonEdgesFollowHoverAndPress)
{
    Backdrop parent;
    SkinButton button(&parent);
    button.setGeometry(10, 10, 120, 30);
    button.setText("Save");
    MakeCommandButton(button);
    parent.show();

    QImage rest = Render(button);
    // Both corners of the 120 by 30 button show the face colour, so no edge is drawn at rest.
    EXPECT_EQ(QColor(rest.pixel(0, 0)), QColor(SkinDarkGrey));  // no edge at rest
    EXPECT_EQ(QColor(rest.pixel(119, 29)), QColor(SkinDarkGrey));
    // The area lies just inside the one-pixel edge.
    const QRect restInk = InkBox(rest, SkinDarkGrey, QRect(1, 1, 118, 28));
    ASSERT_FALSE(restInk.isEmpty());

    Enter(button);
    ASSERT_TRUE(button.IsHovered());
    const QImage hovered = Render(button);
    const QRgb light = button.palette().color(QPalette::Light).rgb();
    const QRgb dark = button.palette().color(QPalette::Dark).rgb();
    ASSERT_NE(light, dark);
    // Raised means Light on the top row and left column, and Dark on the bottom row and right
    // column.
    EXPECT_EQ(hovered.pixel(5, 0), light);  // raised: light top and left
    EXPECT_EQ(hovered.pixel(0, 5), light);
    EXPECT_EQ(hovered.pixel(5, 29), dark);
    EXPECT_EQ(hovered.pixel(119, 5), dark);

    button.setDown(true);
    const QImage pressed = Render(button);
    EXPECT_EQ(pressed.pixel(5, 0), dark);  // sunken
    EXPECT_EQ(pressed.pixel(5, 29), light);
    const QRect pressedInk = InkBox(pressed, SkinDarkGrey, QRect(1, 1, 118, 28));
    // Pressing moves the caption one pixel right and one pixel down.
    EXPECT_EQ(pressedInk.topLeft(), restInk.topLeft() + QPoint(1, 1));  // the caption moves by one pixel
    button.setDown(false);

    Leave(button);
    EXPECT_FALSE(button.IsHovered());
    // After leaving, the render matches the resting one pixel for pixel.
    EXPECT_EQ(Render(button), rest);
}

TEST(SkinButton, DraggingOntoItDoesNotLightIt)
{
    Backdrop parent;
    SkinButton button(&parent);
    button.setGeometry(0, 0, 60, 20);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The press lands on the parent at (200, 100), outside the 60 by 20 button. The held button
    // makes the later enter look like a drag arriving.
    QTest::mousePress(&parent, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    ASSERT_TRUE(QApplication::mouseButtons() & Qt::LeftButton);
    Leave(button);
    ASSERT_FALSE(button.IsHovered());
    Enter(button);
    EXPECT_FALSE(button.IsHovered());
    QTest::mouseRelease(&parent, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    Enter(button);
    // Once the button is released, entering lights the button again.
    EXPECT_TRUE(button.IsHovered());
}

TEST(SkinButton, TabButtonDrawsItsImageThreePixelsInOverTheParent)
{
    Backdrop parent(qRgb(200, 30, 30));
    SkinButton tab(&parent);
    tab.setText("A1");
    tab.SetImages(LoadSkinImage(resource::kTabStatus));
    // The 100-wide tab draws its image shifted 3 pixels right. Columns 0 to 2 show the parent, and
    // image columns 97 to 99 are cut off.
    tab.setGeometry(60, 32, 100, 65);
    tab.UseParentBackground();
    tab.SetFlatStyle(true);
    tab.EnableBorder(false);
    parent.show();

    const QImage image = Render(tab);
    const QImage face = LoadSkinImage(resource::kTabStatus).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(image.pixel(1, 30)), QColor(200, 30, 30));  // parent pixels in the first 3 columns
    EXPECT_EQ(image.pixel(3, 0), face.pixel(0, 0));
    EXPECT_EQ(image.pixel(99, 40), face.pixel(96, 40));  // its last 3 columns fall outside
    EXPECT_TRUE(tab.HasBackgroundCache());

    Enter(tab);
    const QImage hovered = Render(tab);
    // With the border disabled, hovering still leaves the parent's colour at the corner.
    EXPECT_EQ(QColor(hovered.pixel(0, 0)), QColor(200, 30, 30));  // no border
    tab.setDown(true);
    const QImage pressed = Render(tab);
    // Pressing shifts the image one more pixel each way, so image pixel (0, 0) lands at (4, 1).
    EXPECT_EQ(pressed.pixel(4, 1), face.pixel(0, 0));  // one pixel lower and further right
    EXPECT_EQ(QColor(pressed.pixel(3, 0)), QColor(200, 30, 30));
}

TEST(SkinButton, TabCaptionOnlyPeeksInAtTheRightEdge)
{
    Backdrop parent;
    SkinButton tab(&parent);
    tab.setText("A1");
    tab.SetImages(LoadSkinImage(resource::kTabOutput));
    tab.setGeometry(0, 0, 100, 65);
    tab.UseParentBackground();
    tab.EnableBorder(false);
    // Magenta is used nowhere else, so any magenta pixel is caption.
    tab.SetStateColor(SkinButton::NormalText, qRgb(255, 0, 255));
    parent.show();
    const QImage image = Render(tab);
    for (int y = 0; y < 65; ++y) {
        // Only columns 90 to 99 may show the caption.
        for (int x = 0; x < 90; ++x) {
            ASSERT_NE(image.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
        }
    }
}

TEST(SkinButton, ParentPixelsAreCapturedOnceUntilColoursChange)
{
    Backdrop parent(qRgb(10, 200, 10));
    SkinButton tab(&parent);
    tab.setGeometry(0, 0, 100, 65);
    tab.setText("A1");
    tab.UseParentBackground();
    tab.EnableBorder(false);
    parent.show();
    EXPECT_EQ(QColor(Render(tab).pixel(1, 1)), QColor(10, 200, 10));
    parent.SetColor(qRgb(10, 10, 200));
    // The parent repainted blue, but the tab still shows its first capture.
    EXPECT_EQ(QColor(Render(tab).pixel(1, 1)), QColor(10, 200, 10));  // the old capture
    // A palette change drops the capture, so the next render takes the parent's current pixels.
    QEvent change(QEvent::PaletteChange);
    QApplication::sendEvent(&tab, &change);
    EXPECT_EQ(QColor(Render(tab).pixel(1, 1)), QColor(10, 10, 200));
}

TEST(SkinButton, SetImagesResults)
{
    SkinButton button;
    // Even an empty image is accepted with Set.
    EXPECT_EQ(button.SetImages(QImage()), SkinButton::ImagesResult::Set);
    EXPECT_EQ(button.SetImages(LoadSkinImage(resource::kTabAudio), LoadSkinImage(resource::kTabAudio + 1)),
              SkinButton::ImagesResult::Set);
    // The focus-text colour defaults to the application palette's button text colour.
    EXPECT_EQ(button.StateColor(SkinButton::FocusText), QApplication::palette().color(QPalette::ButtonText).rgb());
}

TEST(GroupBox, FrameAndCaptionGapOverAOneTimeSnapshot)
{
    Backdrop parent(qRgb(20, 120, 20));
    GroupBox group("Save or Load Settings", &parent);
    group.setGeometry(10, 10, 250, 120);
    parent.show();
    const QImage first = Render(group);
    EXPECT_TRUE(group.HasSnapshot());
    // Column 200 lies past the caption, so the frame's top edge is visible there.
    EXPECT_EQ(QColor(first.pixel(200, 8)), QColor(SkinFrameGrey));  // the top edge of the frame, beyond the caption
    EXPECT_EQ(QColor(first.pixel(2, 60)), QColor(SkinFrameGrey));   // its left edge

    // Only the parent changes colour; the group keeps the snapshot from its first render.
    parent.SetColor(qRgb(200, 20, 20));
    const QImage later = Render(group);
    // The gap at (10, 0) still shows the first snapshot's green.
    EXPECT_EQ(QColor(later.pixel(12, 1)), QColor(20, 120, 20));
}

}  // namespace
}  // namespace varnel
