// What an operator must not trip over: the wheel, the middle button, drags
// on pages, Esc, settings crossing boxes; and what a screen reader and the
// keyboard need.
#include <QAbstractItemView>
#include <QAccessible>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/main_window_ids.h"
#include "controls/skin_button.h"
#include "controls/skin_colors.h"
#include "controls/skin_palette.h"
#include "panels/kv4410/kv4410_ids.h"
#include "panels/kv5820/kv5820_ids.h"
#include "panels/shared/margin_slider.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace varnel::testing;

// One notch of the wheel over the middle of `widget`: down (to the next
// entry of a list) or up (a slider's larger value).
void Wheel(QWidget& widget, int notch)
{
    // The event sits at the widget's centre with a pixel delta of none and an angle delta of 120
    // per notch, which is one standard wheel step. Notch -1 therefore scrolls one step down and 1
    // one step up.
    const QPointF centre = QRectF(widget.rect()).center();
    QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

void WheelDown(QWidget& widget)
{
    Wheel(widget, -1);
}

void WheelUp(QWidget& widget)
{
    Wheel(widget, 1);
}

// Three notches over an unfocused list leave it at index 0 and send nothing. Once the list has
// focus, one notch moves it to index 1 and, in auto-apply, sends 0x81 with that index at once.
TEST(NoAccidentalCommands, TheWheelChangesOnlyAFocusedList)
{
    SelectedBoxFixture fixture("kv5820");
    OpenTab(fixture, kv5820_id::kOutputTab);
    auto* list = Find<QComboBox>(Page(fixture), kv5820_id::kOutputFormatList);
    for (int notch = 0; notch < 3; ++notch) {
        WheelDown(*list);
    }
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(fixture.Received().empty());

    // Focus is only held by a widget in the active window, so the window is made active before
    // setFocus and hasFocus can succeed.
    QApplication::setActiveWindow(&fixture.window);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    WheelDown(*list);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(fixture.Received(), Frames{Kv5820Parameter(0x81, 0x01)});  // an operator who clicked in meant it
}

// A wheel notch and a middle click leave an unfocused slider at 0. With focus, two notches move it
// the way the arrow keys do: the value changes, no frame goes out and the stored margin stays 0.
TEST(NoAccidentalCommands, SlidersMoveByTheLeftButtonTheKeysAndAFocusedWheelOnly)
{
    SelectedBoxFixture fixture("kv4410");
    OpenTab(fixture, kv4410_id::kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), kv4410_id::kVerticalMarginSlider);
    WheelUp(*slider);
    // The middle click lands three pixels from the right end, near the maximum, so any value taken
    // from it would show.
    QTest::mouseClick(slider, Qt::MiddleButton, Qt::NoModifier, QPoint(slider->width() - 3, slider->height() / 2));
    EXPECT_EQ(slider->value(), 0);

    QApplication::setActiveWindow(&fixture.window);
    slider->setFocus();
    WheelUp(*slider);
    WheelUp(*slider);
    EXPECT_NE(slider->value(), 0);  // taken like the keys: the box shows it, nothing is sent
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.window.Link().kv4410.status.verticalMargin, 0);
}

// Press, move and release go straight to a page inside the panel, with global positions mapped
// from the page. The window must stay where it was, so a drag on a page never moves the window.
TEST(NoAccidentalCommands, OnlyTheWindowsOwnSurfaceDragsIt)
{
    SelectedBoxFixture fixture("kv4410");
    QWidget& page = Page(fixture);
    const QPoint start = fixture.window.pos();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 300), page.mapToGlobal(QPointF(50, 300)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 330), page.mapToGlobal(QPointF(90, 330)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(90, 330), page.mapToGlobal(QPointF(90, 330)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&page, &release);
    EXPECT_EQ(fixture.window.pos(), start);
}

// Esc on the bare window leaves it visible. After a box is selected, focus moves into the new
// panel; Esc there writes one "no return" trace line and still closes nothing.
TEST(NoAccidentalCommands, EscClosesNothing)
{
    MainWindowFixture fixture("kv4410");
    QApplication::setActiveWindow(&fixture.window);
    QTest::keyClick(&fixture.window, Qt::Key_Escape);
    EXPECT_TRUE(fixture.window.isVisible());

    fixture.Select(1);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(Panel(fixture).isAncestorOf(focused));  // the new panel took the focus
    fixture.recorder.Clear();
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(fixture.recorder.Text(), "no return \n");
    EXPECT_TRUE(fixture.window.isVisible());
}

// With two KV5820 boxes, a manual-apply format choice of 2 on the first is dropped when the second
// is selected. The setting list is back at Auto Apply, Apply is hidden and pending.outputFormat is
// 0.
TEST(NoAccidentalCommands, SettingsWaitingForApplyStayWithTheirBox)
{
    MainWindowFixture fixture("kv5820,kv5820");
    fixture.Select(1);
    OpenTab(fixture, kv5820_id::kConfigurationTab);
    Choose(*Find<QComboBox>(Page(fixture), kv5820_id::kSettingList), 1);
    OpenTab(fixture, kv5820_id::kOutputTab);
    Choose(*Find<QComboBox>(Page(fixture), kv5820_id::kOutputFormatList), 2);
    ASSERT_EQ(fixture.window.Link().kv5820.pending.outputFormat, 2);

    fixture.window.OnDeviceButton(2);
    OpenTab(fixture, kv5820_id::kConfigurationTab);
    EXPECT_EQ(Find<QComboBox>(Page(fixture), kv5820_id::kSettingList)->currentText(), "Auto Apply");
    EXPECT_FALSE(Find(Page(fixture), kv5820_id::kApplyButton)->isVisible());
    EXPECT_EQ(fixture.window.Link().kv5820.pending.outputFormat, 0);
}

// What a screen reader says for a control.
QString SpokenName(QWidget& control)
{
    // A widget without an accessible interface yields an empty name, so the caller's emptiness
    // check fails for it as well.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    return accessible == nullptr ? QString() : accessible->text(QAccessible::Name);
}

// Every visible control a person can reach on the open page has a name.
void ExpectEveryControlNamed(MainWindowFixture& fixture, const std::string& where)
{
    for (QWidget* control : Page(fixture).findChildren<QWidget*>()) {
        // A control counts as reachable only when it is visible and takes focus in some way.
        // Labels are skipped even when focusable, and the object name in the failure message
        // identifies the unnamed control.
        const bool reachable = control->isVisible() && control->focusPolicy() != Qt::NoFocus;
        if (reachable && qobject_cast<QLabel*>(control) == nullptr) {
            EXPECT_FALSE(SpokenName(*control).trimmed().isEmpty())
                << where << ": control " << control->objectName().toStdString();
        }
    }
}

TEST(ScreenReader, EveryVisibleControlHasAName)
{
    // Walks every tab of each family by its raw tab id, five for kv4410 and four for kv5820, on a
    // freshly selected box.
    for (const auto& [spec, tabs] : {std::pair{"kv4410", std::vector<int>{1016, 1017, 1018, 1019, 1020}},
                                     std::pair{"kv5820", std::vector<int>{1023, 1072, 1073, 1074}}}) {
        MainWindowFixture fixture(spec);
        fixture.Select(1);
        for (const int tab : tabs) {
            OpenTab(fixture, tab);
            ExpectEveryControlNamed(fixture, std::string(spec) + " tab " + std::to_string(tab));
        }
    }
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    const QStringList words{"Status", "Scaling / Output", "Audio Settings", "Status Display", "Func"};
    for (int k = 0; k < 5; ++k) {
        // Tab button ids run consecutively from kStatusTab in the same order as words. Each tab
        // must speak its caption while showing no text.
        auto* tab = Find<SkinButton>(Panel(fixture), kv4410_id::kStatusTab + k);
        EXPECT_EQ(SpokenName(*tab), words[k]);
        EXPECT_TRUE(tab->text().isEmpty());  // the image carries the words; no caption peeks in
    }
    EXPECT_EQ(SpokenName(*Find(fixture.window, main_window_id::kMinimiseButton)), "Minimise");
    EXPECT_EQ(SpokenName(*Find(fixture.window, main_window_id::kCloseButton)), "Close");
    EXPECT_EQ(SpokenName(*Find(fixture.window, main_window_id::kScanButton)), "SCANNING");
    EXPECT_EQ(SpokenName(*Find(fixture.window, main_window_id::kFirstDeviceButton)), "MX-7701");

    // A device button's spoken name gains ", " and the box's name only when the ":name=" spec
    // gives one; the unnamed first box keeps its plain name.
    MainWindowFixture named("kv4410,kv5820:name=Tape1");
    named.Select(2);
    EXPECT_EQ(SpokenName(*Find(named.window, main_window_id::kFirstDeviceButton + 1)), "MX-7702, Tape1");
    EXPECT_EQ(SpokenName(*Find(named.window, main_window_id::kFirstDeviceButton)), "MX-7701");
}

// Focus starts on Scan. Grabbing Scan before and after moving focus to Close must give different
// images, which shows a focus mark is drawn; the same check runs on a skin button on the
// configuration page.
TEST(Keyboard, FocusStartsOnScanningAndShows)
{
    MainWindowFixture fixture("kv4410");
    QApplication::setActiveWindow(&fixture.window);
    QWidget* scan = Find(fixture.window, main_window_id::kScanButton);
    EXPECT_EQ(fixture.window.focusWidget(), scan);
    const QImage focused = scan->grab().toImage();
    Find(fixture.window, main_window_id::kCloseButton)->setFocus();
    const QImage unfocused = scan->grab().toImage();
    EXPECT_NE(focused, unfocused);  // the focus mark

    fixture.Select(1);
    OpenTab(fixture, kv4410_id::kConfigurationTab);
    auto* save = Find<SkinButton>(Page(fixture), kv4410_id::kSaveSettingsButton);
    const QImage before = save->grab().toImage();
    save->setFocus();
    EXPECT_NE(save->grab().toImage(), before);
}

// On the audio tab the radio's text is grey and its base must differ from charcoal. A dropped list
// view is ink on white, and the slider's button colour must also differ from charcoal.
TEST(Look, IndicatorsKeepTheirOwnPartsAndDroppedListsAreWhite)
{
    SelectedBoxFixture fixture("kv4410");
    OpenTab(fixture, kv4410_id::kAudioTab);
    auto* radio = Find<QRadioButton>(Page(fixture), kv4410_id::kFirstEmbeddingRadio);
    EXPECT_EQ(radio->palette().color(QPalette::WindowText), QColor(SkinGrey));
    EXPECT_NE(radio->palette().color(QPalette::Base), QColor(SkinCharcoal));  // the circle shows
    auto* list = Find<QComboBox>(Page(fixture), kv4410_id::kAudioDeEmbeddingList);
    EXPECT_EQ(list->view()->palette().color(QPalette::Base), QColor(SkinWhite));
    EXPECT_EQ(list->view()->palette().color(QPalette::Text), QColor(SkinInk));
    OpenTab(fixture, kv4410_id::kOverlayTab);
    auto* slider = Find<QSlider>(Page(fixture), kv4410_id::kVerticalMarginSlider);
    EXPECT_NE(slider->palette().color(QPalette::Button), QColor(SkinCharcoal));  // the groove shows
}

}  // namespace
}  // namespace varnel
