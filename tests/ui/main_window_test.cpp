/*
 * Exercises the main window: its fixed layout and painted skin, the scan that fills up to ten
 * device buttons, selection of a box, the failure paths, and the frameless title strip.
 * MainWindowFixture takes a comma-separated list of simulated boxes. It exposes the window, a
 * backend that can unplug boxes or fail enumeration, a recorder of the window's trace text, and
 * the message boxes shown. Tests drive the window either by clicking controls found by id or by
 * calling OnScan and OnDeviceButton directly.
 */
#include <QContextMenuEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include "controls/skin_palette.h"
#include "app/main_window_ids.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using testing::Find;
using testing::MainWindowFixture;

// Device buttons have consecutive ids. The number is 1-based, so 1 maps to kFirstDeviceButton
// itself and 10 to kFirstDeviceButton + 9.
ColorButton* DeviceButton(const QWidget& window, int number)
{
    return Find<ColorButton>(window, main_window_id::kFirstDeviceButton + number - 1);
}

QString StatusLabel(const QWidget& window)
{
    return Find<QLabel>(window, main_window_id::kStatusLabel)->text();
}

// Pins the 96 DPI geometry. The ten device buttons are stacked 45 pixels apart from y 150, so
// button 10 sits at y 555 and ends at 600, inside the 611-pixel window. Before any scan every
// device button and the panel area are hidden.
TEST(MainWindow, LayoutAt96Dpi)
{
    MainWindowFixture fixture("kv4410");
    const MainWindow& window = fixture.window;
    EXPECT_EQ(window.geometry(), QRect(0, 0, 800, 611));
    EXPECT_EQ(window.PanelArea(), QRect(QPoint(200, 90), QSize(590, 500)));
    EXPECT_EQ(window.windowTitle(), "TALVANE USB Control");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Find(window, main_window_id::kMinimiseButton)->geometry(), QRect(720, 0, 40, 25));
    EXPECT_EQ(Find(window, main_window_id::kCloseButton)->geometry(), QRect(760, 0, 40, 25));
    EXPECT_EQ(Find(window, main_window_id::kScanButton)->geometry(), QRect(0, 60, 195, 75));
    EXPECT_EQ(Find(window, main_window_id::kVersionLabel)->geometry(), QRect(700, 40, 100, 20));
    EXPECT_EQ(Find(window, main_window_id::kStatusLabel)->geometry(), QRect(5, 40, 140, 20));
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(DeviceButton(window, number)->geometry(), QRect(0, 150 + 45 * (number - 1), 195, 45)) << number;
        EXPECT_FALSE(DeviceButton(window, number)->isVisible());
    }
    EXPECT_EQ(Find<QLabel>(window, main_window_id::kVersionLabel)->text(), "Version: 1.0.4.2");
    EXPECT_EQ(StatusLabel(window), "    No device online");
    EXPECT_EQ(Find<ColorButton>(window, main_window_id::kMinimiseButton)->textColor, SkinBlue);
    EXPECT_EQ(Find<ColorButton>(window, main_window_id::kScanButton)->text(), "SCANNING");
    EXPECT_FALSE(Find(window, main_window_id::kPanelArea)->isVisible());
}

// With two boxes a scan shows two grey buttons carrying the unselected mark and leaves button 3
// hidden. rfind from position 0 matches only at the start, so the trace must begin with ten "scan
// dev" lines followed by one "scan USB dev" line.
TEST(MainWindow, ScanListsTheBoxes)
{
    MainWindowFixture fixture("kv4410,kv5820");
    fixture.recorder.Clear();
    Find<ColorButton>(fixture.window, main_window_id::kScanButton)->click();
    EXPECT_EQ(StatusLabel(fixture.window), "    Connected - 2");
    EXPECT_TRUE(DeviceButton(fixture.window, 1)->isVisible());
    EXPECT_EQ(DeviceButton(fixture.window, 1)->text(), QString::fromUtf8("\u00A4 MX-7701 >>"));
    EXPECT_EQ(DeviceButton(fixture.window, 1)->textColor, SkinGrey);
    EXPECT_TRUE(DeviceButton(fixture.window, 2)->isVisible());
    EXPECT_EQ(DeviceButton(fixture.window, 2)->text(), QString::fromUtf8("\u00A4 MX-7702 >>"));
    EXPECT_FALSE(DeviceButton(fixture.window, 3)->isVisible());
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        expected += "scan dev \n";
    }
    expected += "scan USB  dev \n";
    EXPECT_EQ(fixture.recorder.Text().rfind(expected, 0), 0u);
}

// Selecting a button swaps its mark for the check and turns it blue. Selecting another puts the
// first back to the unselected mark in grey. Table entries match the button numbers here, and only
// the selected box keeps an open handle.
TEST(MainWindow, SelectingMarksTheOpenBoxAndResetsThePrevious)
{
    MainWindowFixture fixture("kv4410,kv5820");
    fixture.window.OnScan();
    DeviceButton(fixture.window, 1)->click();
    EXPECT_EQ(DeviceButton(fixture.window, 1)->text(), QString::fromUtf8("\u221A MX-7701 >>"));
    EXPECT_EQ(DeviceButton(fixture.window, 1)->textColor, SkinBlue);
    DeviceButton(fixture.window, 2)->click();
    EXPECT_EQ(DeviceButton(fixture.window, 1)->text(), QString::fromUtf8("\u00A4 MX-7701 >>"));
    EXPECT_EQ(DeviceButton(fixture.window, 1)->textColor, SkinGrey);
    EXPECT_EQ(DeviceButton(fixture.window, 2)->text(), QString::fromUtf8("\u221A MX-7702 >>"));
    EXPECT_EQ(DeviceButton(fixture.window, 2)->textColor, SkinBlue);

    const DeviceLink& link = fixture.window.Link();
    EXPECT_EQ(link.table.selectedIndex, 2);
    EXPECT_EQ(link.table.previousIndex, 2);
    EXPECT_EQ(link.table.Entry(1).handle, DeviceHandle::None);  // only the selected box is open
    EXPECT_NE(link.table.Entry(2).handle, DeviceHandle::None);
    EXPECT_EQ(fixture.backend.OpenHandleCount(), 1u);
    EXPECT_TRUE(fixture.messages.shown.empty());
}

// Settings waiting for Apply belong to the box they were chosen for.
TEST(MainWindow, SelectingResetsBothFamilyRecords)
{
    // Both family records are cleared although the newly selected box is a kv5820. The kv4410
    // pending is compared with a default-constructed value, and for kv5820 only the vertical
    // margin is checked.
    MainWindowFixture fixture("kv4410,kv5820");
    fixture.window.OnScan();
    DeviceLink& link = fixture.window.Link();
    link.kv4410.manualApply = 1;
    link.kv4410.pending.verticalMargin = 5;
    link.kv5820.manualApply = 1;
    link.kv5820.pending.verticalMargin = 6;
    fixture.window.OnDeviceButton(2);
    EXPECT_EQ(link.kv4410.manualApply, 0);
    EXPECT_EQ(link.kv4410.pending, Kv4410Settings{});
    EXPECT_EQ(link.kv5820.manualApply, 0);
    EXPECT_EQ(link.kv5820.pending.verticalMargin, 0);
}

// With enumeration failing after a successful scan, a click shows exactly one "open USB fail"
// message, marks the button with "!" in grey and traces the return code -1.
TEST(MainWindow, FailedOpenSaysSoAndMarksTheButton)
{
    MainWindowFixture fixture("kv4410");
    fixture.window.OnScan();
    fixture.backend.FailEnumeration(true);
    fixture.recorder.Clear();
    DeviceButton(fixture.window, 1)->click();
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].first, "open USB fail");
    EXPECT_EQ(DeviceButton(fixture.window, 1)->text(), "! MX-7701 >>");
    EXPECT_EQ(DeviceButton(fixture.window, 1)->textColor, SkinGrey);
    EXPECT_NE(fixture.recorder.Text().find("ret is -1 \n"), std::string::npos);
}

// After both boxes are unplugged, a rescan hides the two buttons that were shown and restores the
// "No device online" label.
TEST(MainWindow, ScanWithNoBoxesHidesEveryButton)
{
    MainWindowFixture fixture("kv4410,kv5820");
    fixture.window.OnScan();
    fixture.backend.Unplug(0);
    fixture.backend.Unplug(1);
    fixture.window.OnScan();
    EXPECT_EQ(StatusLabel(fixture.window), "    No device online");
    for (int number = 1; number <= 10; ++number) {
        EXPECT_FALSE(DeviceButton(fixture.window, number)->isVisible()) << number;
    }
}

// When enumeration fails, the rescan hides the device button, but the status label keeps the count
// from the earlier scan.
TEST(MainWindow, ScanThatCannotEnumerateKeepsTheLabel)
{
    MainWindowFixture fixture("kv4410");
    fixture.window.OnScan();
    fixture.backend.FailEnumeration(true);
    fixture.window.OnScan();
    EXPECT_EQ(StatusLabel(fixture.window), "    Connected - 1");
    EXPECT_FALSE(DeviceButton(fixture.window, 1)->isVisible());
}

// Minimise and Close each write exactly one trace line. Close ends the dialog as accepted and
// hides the window.
TEST(MainWindow, MinimiseAndClose)
{
    MainWindowFixture fixture("");
    fixture.recorder.Clear();
    Find<ColorButton>(fixture.window, main_window_id::kMinimiseButton)->click();
    EXPECT_EQ(fixture.recorder.Text(), "min size \n");
    EXPECT_TRUE(fixture.window.isMinimized());
    fixture.recorder.Clear();
    Find<ColorButton>(fixture.window, main_window_id::kCloseButton)->click();
    EXPECT_EQ(fixture.recorder.Text(), "exit window\n");
    EXPECT_EQ(fixture.window.result(), QDialog::Accepted);
    EXPECT_FALSE(fixture.window.isVisible());
}

TEST(MainWindow, TitleStripCarriesTheAboutItem)
{
    MainWindowFixture fixture("");
    EXPECT_EQ(fixture.window.AboutAction()->text(), QString::fromUtf8("关于 Varnel(&A)..."));
}

TEST(MainWindow, DraggingMovesTheWindow)
{
    MainWindowFixture fixture("");
    // Offscreen there is no window system to move it, so it moves by hand.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&fixture.window, &press);
    // The press is at global (300, 300) and the move at global (340, 320). The window, which
    // starts at (0, 0), moves by that 40, 20 offset.
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 300), QPointF(340, 320), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&fixture.window, &move);
    EXPECT_EQ(fixture.window.pos(), QPoint(40, 20));
}

// Samples the grabbed 800 by 611 image at fixed points: the blue band on rows 39 to 59, the device
// column with its three-pixel darker edge, the charcoal panel background and the title strip.
TEST(MainWindow, PaintsItsSkin)
{
    MainWindowFixture fixture("");
    const QImage image = fixture.Grab();
    ASSERT_EQ(image.size(), QSize(800, 611));
    for (int y = 39; y <= 59; ++y) {
        EXPECT_EQ(QColor(image.pixel(400, y)), QColor(0, 140, 212)) << "band row " << y;
    }
    EXPECT_EQ(QColor(image.pixel(100, 300)), QColor(39, 43, 46));  // device column
    for (int x = 194; x <= 196; ++x) {
        EXPECT_EQ(QColor(image.pixel(x, 300)), QColor(27, 30, 35)) << "column edge " << x;
    }
    EXPECT_EQ(QColor(image.pixel(230, 100)), QColor(SkinCharcoal));
    const QColor title = image.pixel(400, 20);
    // The title colour is accepted within a range of red 39 to 49 and blue 48 to 58 rather than as
    // one exact value.
    EXPECT_TRUE(title.red() >= 39 && title.red() <= 49 && title.blue() >= 48 && title.blue() <= 58);
    EXPECT_EQ(QColor(image.pixel(20, 45)), QColor(SkinBlue));  // the status label on the band
}

}  // namespace
}  // namespace varnel
