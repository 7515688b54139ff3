/*
 * Checks the KV4410 audio, overlay and configuration pages against the status and pending records
 * in Kv4410State. Each test presets the state through Kv4410Fixture before OpenTab, because a page
 * reads the state as it opens. It then checks which parameter frames or settings sets reach the
 * box. In Auto Apply a change to one of these controls sends one frame. In Manual Apply the
 * visible controls only write the records, until Apply, Load Defaults or Load Settings sends a
 * single settings set. Settings files are written in a TemporaryWorkingDirectory.
 */
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "panels/shared/margin_slider.h"
#include "panels/kv4410/kv4410_ids.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace varnel::testing;

using namespace kv4410_id;

// Starts with one KV4410 box already selected, built from the plain kv4410 spec unless another is
// given.
struct Kv4410Fixture : SelectedBoxFixture {
    explicit Kv4410Fixture(const std::string& spec = "kv4410") : SelectedBoxFixture(spec) {}
    // Returns a reference into the window's device link, so a value written here is what the next
    // opened page shows and what the checks read back.
    Kv4410State& State() { return window.Link().kv4410; }
};

TEST(Kv4410AudioPage, DeEmbeddingListAndAutoApply)
{
    Kv4410Fixture fixture;
    // Preset value 5 shows as SDI Channel 11-12. In Auto Apply, choosing entry 1 sends parameter
    // 0x52 with 1 and writes both records.
    fixture.State().status.audioDeEmbedding = 5;
    OpenTab(fixture, kAudioTab);
    auto* list = Find<QComboBox>(Page(fixture), kAudioDeEmbeddingList);
    EXPECT_EQ(list->currentText(), "SDI Channel 11-12");
    Choose(*list, 1);
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x52, 1)});
    EXPECT_EQ(fixture.State().status.audioDeEmbedding, 1);
    EXPECT_EQ(fixture.State().pending.audioDeEmbedding, 1);
}

TEST(Kv4410AudioPage, RadioButtonsFollowPendingInManualApplyAndSendNothing)
{
    Kv4410Fixture fixture;
    // In Manual Apply the radios follow pending (1), not status (2), and the hidden HDMI source
    // list shows no selection. Clicking radio 3 sends nothing but writes 3 into both records.
    fixture.State().manualApply = 1;
    fixture.State().pending.audioEmbedding = 1;
    fixture.State().status.audioEmbedding = 2;
    OpenTab(fixture, kAudioTab);
    const QWidget& page = Page(fixture);
    EXPECT_TRUE(Find<QRadioButton>(page, kFirstEmbeddingRadio + 1)->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(page, kFirstEmbeddingRadio + 2)->isChecked());
    EXPECT_EQ(Find<QComboBox>(page, kHdmiAudioSourceList)->currentIndex(), -1);
    Find<QRadioButton>(page, kFirstEmbeddingRadio + 3)->click();  // "Analog Audio"
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().status.audioEmbedding, 3);
    EXPECT_EQ(fixture.State().pending.audioEmbedding, 3);
}

TEST(Kv4410AudioPage, CheckedRadioSendsAgainAndOutOfRangeChecksNone)
{
    Kv4410Fixture fixture;
    fixture.State().status.audioEmbedding = 2;
    OpenTab(fixture, kAudioTab);
    // Clicking the radio that is already checked still sends 0x53 with its index.
    Find<QRadioButton>(Page(fixture), kFirstEmbeddingRadio + 2)->click();
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x53, 2)});

    // Status 7 lies past the four radios, so none is checked. The page is reopened through another
    // tab because clicking the tab already open does nothing.
    fixture.State().status.audioEmbedding = 7;
    OpenTab(fixture, kConfigurationTab);
    OpenTab(fixture, kAudioTab);
    for (int id = kFirstEmbeddingRadio; id <= kFirstEmbeddingRadio + 3; ++id) {
        EXPECT_FALSE(Find<QRadioButton>(Page(fixture), id)->isChecked()) << id;
    }
}

// The hidden HDMI source list sends 0x53, the same parameter as the radios, even with manualApply
// set. It writes the status record only, so pending keeps its 0.
TEST(Kv4410AudioPage, HiddenHdmiSourceListSendsInEitherModeAndWritesStatusOnly)
{
    Kv4410Fixture fixture;
    fixture.State().manualApply = 1;
    OpenTab(fixture, kAudioTab);
    auto* hidden = Find<QComboBox>(Page(fixture), kHdmiAudioSourceList);
    EXPECT_FALSE(hidden->isVisible());
    Choose(*hidden, 2);
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x53, 2)});
    EXPECT_EQ(fixture.State().status.audioEmbedding, 2);
    EXPECT_EQ(fixture.State().pending.audioEmbedding, 0);
}

// The box first shows the bare value 5%. The next slider paint rewrites it in the two-digit form
// 05% and logs the value.
TEST(Kv4410OverlayPage, MarginBoxesTakeTheTwoDigitFormOnPaint)
{
    Kv4410Fixture fixture;
    fixture.State().status.verticalMargin = 5;
    OpenTab(fixture, kOverlayTab);
    auto* box = Find<QLineEdit>(Page(fixture), kVerticalMarginBox);
    EXPECT_EQ(box->text(), "5%");
    Find<MarginSlider>(Page(fixture), kVerticalMarginSlider)->repaint();
    EXPECT_EQ(box->text(), "05%");
    EXPECT_NE(fixture.recorder.Text().find("data is 5 \n"), std::string::npos);
}

// While the handle is held, the box follows each step in its padded form and nothing is sent or
// written. The release sends parameter 0x58 with 37 and sets pending to 37.
TEST(Kv4410OverlayPage, DragSendsOnceOnRelease)
{
    Kv4410Fixture fixture;
    fixture.State().status.verticalMargin = 10;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), kVerticalMarginSlider);
    auto* box = Find<QLineEdit>(Page(fixture), kVerticalMarginBox);
    ASSERT_EQ(slider->value(), 10);
    bool followed = true;
    // Each step repaints first, because the box takes the padded form on paint, and then compares
    // the box with the padded form of the current slider value.
    const QPoint held = DragSliderTo(*slider, 37, [&] {
        slider->repaint();
        followed = followed && box->text() == PaddedMarginText(slider->value());
    });
    EXPECT_TRUE(followed);
    EXPECT_EQ(box->text(), "37%");
    EXPECT_TRUE(fixture.Received().empty());  // nothing during the drag
    EXPECT_EQ(fixture.State().status.verticalMargin, 10);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, held);
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x58, 37)});
    EXPECT_EQ(fixture.State().pending.verticalMargin, 37);
    EXPECT_NE(fixture.recorder.Text().find("send data is 37 \n"), std::string::npos);
}

// Each Right key moves the slider one step, so 40 becomes 42 in the box after a paint. No key
// sends or writes anything.
TEST(Kv4410OverlayPage, KeysMoveOnlyTheBox)
{
    Kv4410Fixture fixture;
    fixture.State().status.horizontalMargin = 40;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), kHorizontalMarginSlider);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    slider->repaint();
    EXPECT_EQ(Find<QLineEdit>(Page(fixture), kHorizontalMarginBox)->text(), "42%");
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().status.horizontalMargin, 40);

    // The next release over the slider takes the position.
    fixture.State().manualApply = 1;
    // Pressing and releasing on the handle leaves the value at 42. In Manual Apply the release
    // writes 42 into both records and sends nothing.
    const QPoint handle = HandleCentre(*slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_TRUE(fixture.Received().empty());  // "Manual Apply"
    EXPECT_EQ(fixture.State().status.horizontalMargin, 42);
    EXPECT_EQ(fixture.State().pending.horizontalMargin, 42);
}

// Choosing Delay 5 seconds sends 0x56 with 2. The hidden flag check box at index 2 still sends
// 0x5E with 1 when clicked, and it writes only the status record.
TEST(Kv4410OverlayPage, OverlayModeAndHiddenFlags)
{
    Kv4410Fixture fixture;
    OpenTab(fixture, kOverlayTab);
    const QWidget& page = Page(fixture);
    Choose(*Find<QComboBox>(page, kOverlaysList), 2);  // "Delay 5 seconds"
    auto* flag = Find<QCheckBox>(page, kFirstOverlayFlagCheck + 2);
    EXPECT_FALSE(flag->isVisible());
    flag->click();
    EXPECT_EQ(fixture.Received(), (Frames{Kv4410Parameter(0x56, 2), Kv4410Parameter(0x5E, 1)}));
    EXPECT_EQ(fixture.State().status.overlayCvbsOutputType, 1);
    EXPECT_EQ(fixture.State().pending.overlayCvbsOutputType, 0);
}

// The mode list starts at Auto Apply. Entry 1 sets manualApply and shows the Apply button, entry 0
// hides it again, and neither change sends anything. The listed controls stay hidden throughout.
TEST(Kv4410ConfigurationPage, ModeListShowsAndHidesApplyAndSendsNothing)
{
    Kv4410Fixture fixture;
    OpenTab(fixture, kConfigurationTab);
    const QWidget& page = Page(fixture);
    auto* mode = Find<QComboBox>(page, kSettingList);
    EXPECT_EQ(mode->currentText(), "Auto Apply");
    EXPECT_FALSE(Find(page, kApplyButton)->isVisible());
    Choose(*mode, 1);
    EXPECT_TRUE(Find(page, kApplyButton)->isVisible());
    EXPECT_EQ(fixture.State().manualApply, 1);
    Choose(*mode, 0);
    EXPECT_FALSE(Find(page, kApplyButton)->isVisible());
    EXPECT_TRUE(fixture.Received().empty());
    for (const int hidden :
         {kApplyToAllButton, kFirmwareUpdateButton, kStatusDisplayList, kModeGroup, kSettingsFileGroup}) {
        EXPECT_FALSE(Find(page, hidden)->isVisible()) << hidden;
    }
}

// Changes made on three pages in Manual Apply reach the box only when Apply is clicked, and they
// go out as one settings set rather than one frame each.
TEST(Kv4410ConfigurationPage, ManualChangesReachTheBoxOnlyOnApplyInOneSet)
{
    Kv4410Fixture fixture("kv4410:fw=12.44");
    OpenTab(fixture, kConfigurationTab);
    Choose(*Find<QComboBox>(Page(fixture), kSettingList), 1);

    OpenTab(fixture, kOutputTab);
    Choose(*Find<QComboBox>(Page(fixture), kOutputFormatList), 2);  // 1080p59.94
    Choose(*Find<QComboBox>(Page(fixture), kColorSpaceList), 1);
    Choose(*Find<QComboBox>(Page(fixture), kAvOutputList), 1);
    OpenTab(fixture, kAudioTab);
    Choose(*Find<QComboBox>(Page(fixture), kAudioDeEmbeddingList), 3);
    Find<QRadioButton>(Page(fixture), kFirstEmbeddingRadio + 2)->click();
    OpenTab(fixture, kOverlayTab);
    Choose(*Find<QComboBox>(Page(fixture), kOverlaysList), 1);
    auto* vertical = Find<MarginSlider>(Page(fixture), kVerticalMarginSlider);
    const QPoint held = DragSliderTo(*vertical, 20, [] {});
    QTest::mouseRelease(vertical, Qt::LeftButton, Qt::NoModifier, held);
    EXPECT_TRUE(fixture.Received().empty());

    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kApplyButton)->click();
    ASSERT_EQ(fixture.Received().size(), 1u);
    const std::vector<std::uint8_t>& set = fixture.Received()[0];
    ASSERT_TRUE(IsSettingsSet(set));
    // s0 holds 0x81, the code Auto Apply sends for format index 2. s1 holds the de-embedding
    // choice 3, s2 the embedding radio 2, and s6 the vertical margin 20 from the drag.
    const int expected[8] = {0x81, 3, 2, 1, 1, 1, 20, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SettingsByte(set, i), expected[i]) << "s" << i;
    }
}

TEST(Kv4410ConfigurationPage, ButtonsSendOneReportEach)
{
    TemporaryWorkingDirectory directory;
    Kv4410Fixture fixture;
    OpenTab(fixture, kConfigurationTab);
    const QWidget& page = Page(fixture);
    // Save Custom 1 and Save Custom 2 each send 0x57 with 1 or 2, in either mode, and write no
    // settings file.
    for (const int id : {kSaveCustom1Button, kSaveCustom2Button}) {
        Find<QAbstractButton>(page, id)->click();
    }
    fixture.State().manualApply = 1;
    Find<QAbstractButton>(page, kSaveCustom1Button)->click();
    EXPECT_EQ(fixture.Received(),
              (Frames{Kv4410Parameter(0x57, 1), Kv4410Parameter(0x57, 2), Kv4410Parameter(0x57, 1)}));
    EXPECT_FALSE(QFile::exists(directory.FilePath("userSettings_kv4410.ini")));

    // Without a settings file, Load Settings sends nothing and says why.
    fixture.ForgetTraffic();
    Find<QAbstractButton>(page, kLoadSettingsButton)->click();
    EXPECT_TRUE(fixture.Received().empty());
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].first,
              "Settings not loaded: there is no settings file userSettings_kv4410.ini; nothing was loaded or sent");

    // Once a settings file exists, Apply, Load Defaults and Load Settings each send exactly one
    // settings set. manualApply is still 1 here, so Apply sends too.
    QFile file(directory.FilePath("userSettings_kv4410.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Page_Overlays]\nVirtical Margin=33\n");
    file.close();
    fixture.ForgetTraffic();
    for (const int id :
         {kApplyButton, kLoadDefaultsButton, kLoadSettingsButton}) {  // Apply, Load Defaults, Load Settings
        Find<QAbstractButton>(Page(fixture), id)->click();
        ASSERT_EQ(fixture.Received().size(), 1u) << id;
        EXPECT_TRUE(IsSettingsSet(fixture.Received()[0])) << id;
        fixture.ForgetTraffic();
    }
}

// In Manual Apply, Save Settings writes the pending value 77, not status 11, along with
// Configuration=1 for the mode, and sends nothing.
TEST(Kv4410ConfigurationPage, SaveWritesTheBlockInForceAndLoadFollowsTheFilesMode)
{
    TemporaryWorkingDirectory directory;
    Kv4410Fixture fixture;
    fixture.State().manualApply = 1;
    fixture.State().pending.verticalMargin = 77;
    fixture.State().status.verticalMargin = 11;
    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kSaveSettingsButton)->click();
    QFile file(directory.FilePath("userSettings_kv4410.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.contains("Virtical Margin=77\n"));
    EXPECT_TRUE(text.contains("Configuration=1\n"));
    EXPECT_TRUE(fixture.Received().empty());

    // A file in "Auto Apply": loading it switches the page at once.
    QFile::remove(file.fileName());
    // Loading a file with Configuration=0 switches the page to Auto Apply at once. The mode list
    // goes to 0, Apply is hidden, and one settings set goes out whose s6 is 33 from the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Page_Func]\nConfiguration=0\n[Page_Overlays]\nVirtical Margin=33\n");
    file.close();
    Find<QAbstractButton>(Page(fixture), kLoadSettingsButton)->click();
    EXPECT_EQ(fixture.State().manualApply, 0);
    EXPECT_EQ(Find<QComboBox>(Page(fixture), kSettingList)->currentIndex(), 0);
    EXPECT_FALSE(Find(Page(fixture), kApplyButton)->isVisible());
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 6), 33);
}

// A read-only settings file makes Save show one message naming the file, and the file is left as
// it was.
TEST(Kv4410ConfigurationPage, ASaveThatFailsSaysWhy)
{
    TemporaryWorkingDirectory directory;
    Kv4410Fixture fixture;
    QFile file(directory.FilePath("userSettings_kv4410.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Page_Func]\nConfiguration=1\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner);
    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kSaveSettingsButton)->click();
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].first,
              "Settings not saved: cannot save userSettings_kv4410.ini: the file is "
              "read-only, so it is left as it is");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// With manualApply set, Load Defaults zeroes the pending record but leaves status at 60. It still
// sends one settings set, whose s6 is 0.
TEST(Kv4410ConfigurationPage, LoadDefaultsInManualApplyZeroesPendingOnly)
{
    Kv4410Fixture fixture("kv4410:silent");
    fixture.State().manualApply = 1;
    fixture.State().pending.verticalMargin = 50;
    fixture.State().pending.overlayInputFormat = 1;
    fixture.State().status.verticalMargin = 60;
    OpenTab(fixture, kConfigurationTab);
    Find<QAbstractButton>(Page(fixture), kLoadDefaultsButton)->click();
    EXPECT_EQ(fixture.State().pending.verticalMargin, 0);
    EXPECT_EQ(fixture.State().pending.overlayInputFormat, 0);
    EXPECT_EQ(fixture.State().status.verticalMargin, 60);
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 6), 0);
}

}  // namespace
}  // namespace varnel
