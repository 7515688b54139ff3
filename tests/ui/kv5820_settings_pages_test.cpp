/*
 * Drives the KV5820 overlay and configuration pages with real widget events and checks three
 * things: what the page shows, which frames reach the box, and what the box's state record holds.
 * Each test builds a Kv5820Fixture, seeds status or pending through State(), opens a tab with
 * OpenTab and acts on controls found by id. Received() holds the sent traffic, and ForgetTraffic
 * clears it between phases. Status is what the box is taken to hold; pending is what a later Apply
 * sends.
 */
#include <QFile>

#include <gtest/gtest.h>

#include "panels/shared/margin_slider.h"
#include "panels/kv5820/kv5820_ids.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace kv5820_id;
using namespace varnel::testing;

// State() is a reference into the window's link, so values written before OpenTab are what the
// page shows once opened. Spec suffixes such as ":silent" or ":fw=10.17" pass straight to
// SelectedBoxFixture.
struct Kv5820Fixture : SelectedBoxFixture {
    explicit Kv5820Fixture(const std::string& spec = "kv5820") : SelectedBoxFixture(spec) {}
    Kv5820State& State() { return window.Link().kv5820; }
};

// Before any paint the box holds the unpadded arg() text, so 7 gives "7%". The slider's repaint
// then rewrites it with two-digit padding: 7 becomes "07%" and 0 becomes "00%", while 100 keeps
// its three digits.
TEST(Kv5820OverlayPage, MarginBoxesAfterThePaint)
{
    for (const auto& [margin, text] : {std::pair{0, "00%"}, std::pair{7, "07%"}, std::pair{100, "100%"}}) {
        Kv5820Fixture fixture;
        fixture.State().status.verticalMargin = static_cast<std::uint8_t>(margin);
        OpenTab(fixture, kOverlayTab);
        auto* box = Find<QLineEdit>(Page(fixture), kVerticalMarginBox);
        EXPECT_EQ(box->text(), QString("%1%").arg(margin));
        Find<MarginSlider>(Page(fixture), kVerticalMarginSlider)->repaint();
        EXPECT_EQ(box->text(), text);
    }
}

// Holding the drag sends nothing. The release sends one 0x85 frame with 45 and only then stores 45
// in status and pending. A press and release with no movement sends the same frame again, so an
// unchanged value is not filtered out.
TEST(Kv5820OverlayPage, DragSendsOnceOnReleaseAndAReleaseWithoutMoveSendsAgain)
{
    Kv5820Fixture fixture;
    fixture.State().status.verticalMargin = 30;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), kVerticalMarginSlider);
    const QPoint held = DragSliderTo(*slider, 45, [] {});
    EXPECT_TRUE(fixture.Received().empty());
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, held);
    EXPECT_EQ(fixture.Received(), Frames{Kv5820Parameter(0x85, 45)});
    EXPECT_EQ(fixture.State().status.verticalMargin, 45);  // written after the send
    EXPECT_EQ(fixture.State().pending.verticalMargin, 45);

    const QPoint handle = HandleCentre(*slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_EQ(fixture.Received(), (Frames{Kv5820Parameter(0x85, 45), Kv5820Parameter(0x85, 45)}));
}

// The left arrow only previews a value: after the repaint the box reads 19%, yet no frame is sent
// and both status and pending stay at 20.
TEST(Kv5820OverlayPage, ArrowKeysMoveOnlyTheBox)
{
    Kv5820Fixture fixture;
    fixture.State().status.horizontalMargin = 20;
    fixture.State().pending.horizontalMargin = 20;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), kHorizontalMarginSlider);
    QTest::keyClick(slider, Qt::Key_Left);
    slider->repaint();
    EXPECT_EQ(Find<QLineEdit>(Page(fixture), kHorizontalMarginBox)->text(), "19%");
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().status.horizontalMargin, 20);
    EXPECT_EQ(fixture.State().pending.horizontalMargin, 20);
}

// In auto-apply each list choice goes out at once as its own parameter frame, in the order chosen.
// This includes the freeze list, which is hidden.
TEST(Kv5820OverlayPage, ListsWriteFirstThenSendInAutoApplyOnly)
{
    Kv5820Fixture fixture;
    OpenTab(fixture, kOverlayTab);
    const QWidget& page = Page(fixture);
    EXPECT_FALSE(Find(page, kFreezeList)->isVisible());
    Choose(*Find<QComboBox>(page, kOverlaysList), 2);
    Choose(*Find<QComboBox>(page, kImageFlipList), 3);
    Choose(*Find<QComboBox>(page, kFreezeList), 1);
    EXPECT_EQ(fixture.Received(),
              (Frames{Kv5820Parameter(0x84, 2), Kv5820Parameter(0x88, 3), Kv5820Parameter(0x89, 1)}));

    // After switching to manual apply and reopening the tab, the same kinds of action only write
    // pending. The flip choice lands in mirrorImage, and neither a slider click nor Return in the
    // margin box sends anything.
    fixture.ForgetTraffic();
    fixture.State().manualApply = 1;
    OpenTab(fixture, kConfigurationTab);
    OpenTab(fixture, kOverlayTab);
    Choose(*Find<QComboBox>(Page(fixture), kImageFlipList), 1);
    auto* slider = Find<MarginSlider>(Page(fixture), kHorizontalMarginSlider);
    const QPoint handle = HandleCentre(*slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::keyClick(Find(Page(fixture), kVerticalMarginBox), Qt::Key_Return);
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().pending.mirrorImage, 1);
}

// Apply gathers choices made on three tabs into a single settings-set frame, and nothing is sent
// before the click. Byte 1 carries the output source and byte 7 the freeze choice.
TEST(Kv5820ConfigurationPage, ApplySendsOneSetWithSourceAndFreeze)
{
    Kv5820Fixture fixture;
    OpenTab(fixture, kConfigurationTab);
    Choose(*Find<QComboBox>(Page(fixture), kSettingList), 1);
    EXPECT_TRUE(Find(Page(fixture), kApplyButton)->isVisible());
    OpenTab(fixture, kOutputTab);
    Choose(*Find<QComboBox>(Page(fixture), kOutputSourceList), 1);
    OpenTab(fixture, kOverlayTab);
    Choose(*Find<QComboBox>(Page(fixture), kFreezeList), 1);
    EXPECT_TRUE(fixture.Received().empty());
    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kApplyButton)->click();
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_TRUE(IsSettingsSet(fixture.Received()[0]));
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 1), 1);  // outputSource
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 7), 1);  // screenFreeze
}

// Custom slots are saved with 0x87 plus the slot number, 1 and then 2, both before and after
// manual apply is chosen. Load Defaults zeroes every pending field except the first three, leaves
// status.screenFreeze alone and sends one settings-set frame.
TEST(Kv5820ConfigurationPage, CustomSlotsInBothModesAndDefaultsInManualApply)
{
    Kv5820Fixture fixture("kv5820:silent");
    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kSaveCustom1Button)->click();
    Choose(*Find<QComboBox>(Page(fixture), kSettingList), 1);
    Find<QAbstractButton>(Page(fixture), kSaveCustom2Button)->click();
    EXPECT_EQ(fixture.Received(), (Frames{Kv5820Parameter(0x87, 1), Kv5820Parameter(0x87, 2)}));

    fixture.ForgetTraffic();
    fixture.State().pending = Kv5820Settings{10, 17, 57, 3, 1, 2, 1, 10, 20, 3, 1};
    fixture.State().status.screenFreeze = 1;
    Find<QAbstractButton>(Page(fixture), kLoadDefaultsButton)->click();
    EXPECT_EQ(fixture.State().pending, (Kv5820Settings{10, 17, 57, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fixture.State().status.screenFreeze, 1);
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_TRUE(IsSettingsSet(fixture.Received()[0]));
    EXPECT_FALSE(Find(Page(fixture), kFirmwareUpdateButton)->isVisible());
}

TEST(Kv5820ConfigurationPage, FileFromNewerFirmwareKeepsItsIndexOnOlder)
{
    // The settings file is written to the working directory. The inner scope destroys the newer
    // fixture before the older one loads the file, and the index saved under 10.17 is sent and
    // stored unchanged even though the 10.16 list shows no selection for it.
    TemporaryWorkingDirectory directory;
    {
        Kv5820Fixture newer("kv5820:fw=10.17");
        OpenTab(newer, kOutputTab);
        Choose(*Find<QComboBox>(Page(newer), kOutputFormatList), 20);  // "625i50"
        OpenTab(newer, kConfigurationTab);
        Find<QAbstractButton>(Page(newer), kSaveSettingsButton)->click();
    }
    ASSERT_TRUE(QFile::exists(directory.FilePath("userSettings_kv5820.ini")));
    Kv5820Fixture older("kv5820:fw=10.16");
    OpenTab(older, kConfigurationTab);
    Find<QAbstractButton>(Page(older), kLoadSettingsButton)->click();
    ASSERT_EQ(older.Received().size(), 1u);
    EXPECT_EQ(SettingsByte(older.Received()[0], 0), 20);
    EXPECT_EQ(older.State().status.outputFormat, 20);
    OpenTab(older, kOutputTab);
    EXPECT_EQ(Find<QComboBox>(Page(older), kOutputFormatList)->currentIndex(), -1);
}

}  // namespace
}  // namespace varnel
