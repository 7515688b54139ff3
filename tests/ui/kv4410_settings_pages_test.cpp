#include <QCheckBox>
#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "panels/shared/margin_slider.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace varnel::testing;

constexpr int kAudioTab = 1018;
constexpr int kOverlayTab = 1019;
constexpr int kFuncTab = 1020;

struct Kv4410Fixture : SelectedBoxFixture {
    explicit Kv4410Fixture(const std::string& spec = "kv4410") : SelectedBoxFixture(spec) {}
    Kv4410State& State() { return window.Link().kv4410; }
};

TEST(Kv4410AudioPage, DeEmbeddingListAndAutoApply)
{
    Kv4410Fixture fixture;
    fixture.State().status.audioDeEmbedding = 5;
    OpenTab(fixture, kAudioTab);
    auto* list = Find<QComboBox>(Page(fixture), 1031);
    EXPECT_EQ(list->currentText(), "SDI Channel 11-12");
    Choose(*list, 1);
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x52, 1)});
    EXPECT_EQ(fixture.State().status.audioDeEmbedding, 1);
    EXPECT_EQ(fixture.State().pending.audioDeEmbedding, 1);
}

TEST(Kv4410AudioPage, RadioButtonsFollowPendingInManualApplyAndSendNothing)
{
    Kv4410Fixture fixture;
    fixture.State().manualApply = 1;
    fixture.State().pending.audioEmbedding = 1;
    fixture.State().status.audioEmbedding = 2;
    OpenTab(fixture, kAudioTab);
    const QWidget& page = Page(fixture);
    EXPECT_TRUE(Find<QRadioButton>(page, 1063)->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(page, 1064)->isChecked());
    EXPECT_EQ(Find<QComboBox>(page, 1032)->currentIndex(), -1);
    Find<QRadioButton>(page, 1065)->click();  // "Analog Audio"
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().status.audioEmbedding, 3);
    EXPECT_EQ(fixture.State().pending.audioEmbedding, 3);
}

TEST(Kv4410AudioPage, CheckedRadioSendsAgainAndOutOfRangeChecksNone)
{
    Kv4410Fixture fixture;
    fixture.State().status.audioEmbedding = 2;
    OpenTab(fixture, kAudioTab);
    Find<QRadioButton>(Page(fixture), 1064)->click();
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x53, 2)});

    fixture.State().status.audioEmbedding = 7;
    OpenTab(fixture, kFuncTab);
    OpenTab(fixture, kAudioTab);
    for (int id = 1062; id <= 1065; ++id) {
        EXPECT_FALSE(Find<QRadioButton>(Page(fixture), id)->isChecked()) << id;
    }
}

TEST(Kv4410AudioPage, HiddenHdmiSourceListSendsInEitherModeAndWritesStatusOnly)
{
    Kv4410Fixture fixture;
    fixture.State().manualApply = 1;
    OpenTab(fixture, kAudioTab);
    auto* hidden = Find<QComboBox>(Page(fixture), 1032);
    EXPECT_FALSE(hidden->isVisible());
    Choose(*hidden, 2);
    EXPECT_EQ(fixture.Received(), Frames{Kv4410Parameter(0x53, 2)});
    EXPECT_EQ(fixture.State().status.audioEmbedding, 2);
    EXPECT_EQ(fixture.State().pending.audioEmbedding, 0);
}

TEST(Kv4410OverlayPage, MarginBoxesTakeTheTwoDigitFormOnPaint)
{
    Kv4410Fixture fixture;
    fixture.State().status.verticalMargin = 5;
    OpenTab(fixture, kOverlayTab);
    auto* box = Find<QLineEdit>(Page(fixture), 1050);
    EXPECT_EQ(box->text(), "5%");
    Find<MarginSlider>(Page(fixture), 1054)->repaint();
    EXPECT_EQ(box->text(), "05%");
    EXPECT_NE(fixture.recorder.Text().find("data is 5 \n"), std::string::npos);
}

TEST(Kv4410OverlayPage, DragSendsOnceOnRelease)
{
    Kv4410Fixture fixture;
    fixture.State().status.verticalMargin = 10;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), 1054);
    auto* box = Find<QLineEdit>(Page(fixture), 1050);
    ASSERT_EQ(slider->value(), 10);
    bool followed = true;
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

TEST(Kv4410OverlayPage, KeysMoveOnlyTheBox)
{
    Kv4410Fixture fixture;
    fixture.State().status.horizontalMargin = 40;
    OpenTab(fixture, kOverlayTab);
    auto* slider = Find<MarginSlider>(Page(fixture), 1055);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    slider->repaint();
    EXPECT_EQ(Find<QLineEdit>(Page(fixture), 1051)->text(), "42%");
    EXPECT_TRUE(fixture.Received().empty());
    EXPECT_EQ(fixture.State().status.horizontalMargin, 40);

    // The next release over the slider takes the position.
    fixture.State().manualApply = 1;
    const QPoint handle = HandleCentre(*slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
    EXPECT_TRUE(fixture.Received().empty());  // "Manual Apply"
    EXPECT_EQ(fixture.State().status.horizontalMargin, 42);
    EXPECT_EQ(fixture.State().pending.horizontalMargin, 42);
}

TEST(Kv4410OverlayPage, OverlayModeAndHiddenFlags)
{
    Kv4410Fixture fixture;
    OpenTab(fixture, kOverlayTab);
    const QWidget& page = Page(fixture);
    Choose(*Find<QComboBox>(page, 1033), 2);  // "Delay 5 seconds"
    auto* flag = Find<QCheckBox>(page, 1044);
    EXPECT_FALSE(flag->isVisible());
    flag->click();
    EXPECT_EQ(fixture.Received(), (Frames{Kv4410Parameter(0x56, 2), Kv4410Parameter(0x5E, 1)}));
    EXPECT_EQ(fixture.State().status.overlayCvbsOutputType, 1);
    EXPECT_EQ(fixture.State().pending.overlayCvbsOutputType, 0);
}

TEST(Kv4410FuncPage, ModeListShowsAndHidesApplyAndSendsNothing)
{
    Kv4410Fixture fixture;
    OpenTab(fixture, kFuncTab);
    const QWidget& page = Page(fixture);
    auto* mode = Find<QComboBox>(page, 1053);
    EXPECT_EQ(mode->currentText(), "Auto Apply");
    EXPECT_FALSE(Find(page, 1023)->isVisible());
    Choose(*mode, 1);
    EXPECT_TRUE(Find(page, 1023)->isVisible());
    EXPECT_EQ(fixture.State().manualApply, 1);
    Choose(*mode, 0);
    EXPECT_FALSE(Find(page, 1023)->isVisible());
    EXPECT_TRUE(fixture.Received().empty());
    for (const int hidden : {1054, 1060, 1033, 1070, 1071}) {
        EXPECT_FALSE(Find(page, hidden)->isVisible()) << hidden;
    }
}

TEST(Kv4410FuncPage, ManualChangesReachTheBoxOnlyOnApplyInOneSet)
{
    Kv4410Fixture fixture("kv4410:fw=12.44");
    OpenTab(fixture, kFuncTab);
    Choose(*Find<QComboBox>(Page(fixture), 1053), 1);

    OpenTab(fixture, 1017);
    Choose(*Find<QComboBox>(Page(fixture), 1024), 2);  // 1080p59.94
    Choose(*Find<QComboBox>(Page(fixture), 1027), 1);
    Choose(*Find<QComboBox>(Page(fixture), 1029), 1);
    OpenTab(fixture, kAudioTab);
    Choose(*Find<QComboBox>(Page(fixture), 1031), 3);
    Find<QRadioButton>(Page(fixture), 1064)->click();
    OpenTab(fixture, kOverlayTab);
    Choose(*Find<QComboBox>(Page(fixture), 1033), 1);
    auto* vertical = Find<MarginSlider>(Page(fixture), 1054);
    const QPoint held = DragSliderTo(*vertical, 20, [] {});
    QTest::mouseRelease(vertical, Qt::LeftButton, Qt::NoModifier, held);
    EXPECT_TRUE(fixture.Received().empty());

    OpenTab(fixture, kFuncTab);
    Find<QAbstractButton>(Page(fixture), 1023)->click();
    ASSERT_EQ(fixture.Received().size(), 1u);
    const std::vector<std::uint8_t>& set = fixture.Received()[0];
    ASSERT_TRUE(IsSettingsSet(set));
    const int expected[8] = {0x81, 3, 2, 1, 1, 1, 20, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(SettingsByte(set, i), expected[i]) << "s" << i;
    }
}

TEST(Kv4410FuncPage, ButtonsSendOneReportEach)
{
    TemporaryWorkingDirectory directory;
    Kv4410Fixture fixture;
    OpenTab(fixture, kFuncTab);
    const QWidget& page = Page(fixture);
    for (const int id : {1056, 1058}) {
        Find<QAbstractButton>(page, id)->click();
    }
    fixture.State().manualApply = 1;
    Find<QAbstractButton>(page, 1056)->click();
    EXPECT_EQ(fixture.Received(),
              (Frames{Kv4410Parameter(0x57, 1), Kv4410Parameter(0x57, 2), Kv4410Parameter(0x57, 1)}));
    EXPECT_FALSE(QFile::exists(directory.FilePath("userSettings_kv4410.ini")));

    fixture.ForgetTraffic();
    for (const int id : {1023, 1059, 1057}) {  // Apply, Load Defaults, Load Settings
        Find<QAbstractButton>(Page(fixture), id)->click();
        ASSERT_EQ(fixture.Received().size(), 1u) << id;
        EXPECT_TRUE(IsSettingsSet(fixture.Received()[0])) << id;
        fixture.ForgetTraffic();
    }
}

TEST(Kv4410FuncPage, SaveWritesTheBlockInForceAndLoadFollowsTheFilesMode)
{
    TemporaryWorkingDirectory directory;
    Kv4410Fixture fixture;
    fixture.State().manualApply = 1;
    fixture.State().pending.verticalMargin = 77;
    fixture.State().status.verticalMargin = 11;
    OpenTab(fixture, kFuncTab);
    Find<QAbstractButton>(Page(fixture), 1055)->click();
    QFile file(directory.FilePath("userSettings_kv4410.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.contains("Virtical Margin=77\n"));
    EXPECT_TRUE(text.contains("Configuration=1\n"));
    EXPECT_TRUE(fixture.Received().empty());

    // A file in "Auto Apply": loading it switches the page at once.
    QFile::remove(file.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Page_Func]\nConfiguration=0\n[Page_Overlays]\nVirtical Margin=33\n");
    file.close();
    Find<QAbstractButton>(Page(fixture), 1057)->click();
    EXPECT_EQ(fixture.State().manualApply, 0);
    EXPECT_EQ(Find<QComboBox>(Page(fixture), 1053)->currentIndex(), 0);
    EXPECT_FALSE(Find(Page(fixture), 1023)->isVisible());
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 6), 33);
}

TEST(Kv4410FuncPage, LoadDefaultsInManualApplyZeroesPendingOnly)
{
    Kv4410Fixture fixture("kv4410:silent");
    fixture.State().manualApply = 1;
    fixture.State().pending.verticalMargin = 50;
    fixture.State().pending.overlayInputFormat = 1;
    fixture.State().status.verticalMargin = 60;
    OpenTab(fixture, kFuncTab);
    Find<QAbstractButton>(Page(fixture), 1059)->click();
    EXPECT_EQ(fixture.State().pending.verticalMargin, 0);
    EXPECT_EQ(fixture.State().pending.overlayInputFormat, 0);
    EXPECT_EQ(fixture.State().status.verticalMargin, 60);
    ASSERT_EQ(fixture.Received().size(), 1u);
    EXPECT_EQ(SettingsByte(fixture.Received()[0], 6), 0);
}

}  // namespace
}  // namespace varnel
