// The device list tells the truth: it follows boxes plugged in and pulled
// out, and says why no box is shown when boxes cannot be reached.
#include <QTest>

#include <gtest/gtest.h>

#include "app/box_watcher.h"
#include "app/main_window_ids.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace varnel::testing;

QString StatusText(const MainWindow& window)
{
    // Find looks the label up by its fixed object id.
    return Find<QLabel>(window, main_window_id::kStatusLabel)->text();
}

// Waits (at most five seconds) for the status label to show `text`.
bool LabelBecomes(const MainWindow& window, const QString& text)
{
    // qWaitFor keeps processing events while it waits, so the watcher's timed arrivals and
    // departures can land.
    return QTest::qWaitFor([&] { return StatusText(window) == text; }, 5000);
}

TEST(DeviceList, FollowsThePluggingWithNoPanelOpen)
{
    // One box is present at the start, one arrives at 400 and one leaves at 900. So the count
    // reads 2, then 3, then 2 again.
    MainWindowFixture fixture("kv4410,kv5820:arrive=400,kv4410:leave=900");
    SimulatedBoxWatcher watcher(fixture.backend);
    fixture.window.Watch(watcher);
    fixture.window.OnScan();
    EXPECT_EQ(StatusText(fixture.window), "    Connected - 2");
    EXPECT_TRUE(LabelBecomes(fixture.window, "    Connected - 3"));
    // The third device button appears with the arriving box and hides again when the box leaves.
    EXPECT_TRUE(Find(fixture.window, main_window_id::kFirstDeviceButton + 2)->isVisible());
    EXPECT_TRUE(LabelBecomes(fixture.window, "    Connected - 2"));
    EXPECT_FALSE(Find(fixture.window, main_window_id::kFirstDeviceButton + 2)->isVisible());
}

TEST(DeviceList, TheSelectedBoxLeavingIsShownAndNothingIsTornDown)
{
    // When the selected first box leaves, its panel stays open and its button is relabelled in
    // grey rather than removed.
    MainWindowFixture fixture("kv4410:leave=400,kv5820");
    SimulatedBoxWatcher watcher(fixture.backend);
    fixture.window.Watch(watcher);
    fixture.Select(1);
    QWidget* panel = fixture.window.CurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(LabelBecomes(fixture.window, "    Box disconnected"));
    EXPECT_EQ(fixture.window.CurrentPanel(), panel);
    auto* button = Find<ColorButton>(fixture.window, main_window_id::kFirstDeviceButton);
    EXPECT_EQ(button->text(), "! MX-7701 >>");
    EXPECT_EQ(button->textColor, SkinGrey);
}

TEST(DeviceList, OtherBoxesComingWithAPanelOpenAreToldAndScanningRefreshes)
{
    // With a panel open, an arriving box only changes the label. Its button stays hidden until a
    // rescan.
    MainWindowFixture fixture("kv4410,kv5820:arrive=400");
    SimulatedBoxWatcher watcher(fixture.backend);
    fixture.window.Watch(watcher);
    fixture.Select(1);
    QWidget* panel = fixture.window.CurrentPanel();
    EXPECT_TRUE(LabelBecomes(fixture.window, "    Boxes changed"));
    EXPECT_EQ(fixture.window.CurrentPanel(), panel);
    EXPECT_FALSE(Find(fixture.window, main_window_id::kFirstDeviceButton + 1)->isVisible());
    fixture.window.OnScan();
    EXPECT_EQ(StatusText(fixture.window), "    Connected - 2");
}

TEST(DeviceList, BoxesThatCannotBeOpenedAreNotCalledAbsent)
{
    // Both boxes refuse access, so the scan reports no access instead of no device. One message
    // gives the count, the cause and a rules file.
    MainWindowFixture fixture("kv4410:denied,kv5820:denied");
    fixture.window.OnScan();
    EXPECT_EQ(StatusText(fixture.window), "    No access to boxes");
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    const QString message = fixture.messages.shown[0].first;
    EXPECT_TRUE(message.startsWith("2 boxes are attached but cannot be opened")) << message.toStdString();
    EXPECT_TRUE(message.contains("Permission denied"));
    EXPECT_TRUE(message.contains("70-varnel-boxes.rules"));

    // An empty spec gives no boxes, the "no device" label and no message.
    MainWindowFixture none("");
    none.window.OnScan();
    EXPECT_EQ(StatusText(none.window), "    No device online");
    EXPECT_TRUE(none.messages.shown.empty());
}

}  // namespace
}  // namespace varnel
