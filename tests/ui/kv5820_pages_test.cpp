/*
 * Checks the KV5820 panel the way the KV4410 tests check theirs. It covers the four-tab layout,
 * the name probe on opening the status page, and the status fields. It also covers the output
 * page's lists and frames in both apply modes. Two limits on names are tested: long names skip the
 * probe, and the name field refuses '#'.
 */
#include <QTest>

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "controls/skin_button.h"
#include "link/device_commands.h"
#include "panels/kv5820/kv5820_ids.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace kv5820_id;
using testing::Choose;
using testing::Field;
using testing::Find;
using testing::Frames;
using testing::Items;
using testing::Kv5820Name;
using testing::Kv5820Parameter;
using testing::Kv5820Query;
using testing::MainWindowFixture;
using testing::OpenTab;
using testing::Page;
using testing::Panel;

TEST(Kv5820Panel, LayoutAndTabs)
{
    // With two boxes listed, Select(2) opens the second one, the KV5820. Its four tabs are laid
    // out as on the KV4410 panel, 100 apart from x 60.
    MainWindowFixture fixture("kv4410,kv5820");
    fixture.Select(2);
    TabPanel& panel = Panel(fixture);
    EXPECT_EQ(panel.objectName(), QString::number(kPanel));
    EXPECT_EQ(panel.PageRect(), QRect(QPoint(60, 140), QSize(500, 360)));
    const int tabs[] = {kStatusTab, kOutputTab, kOverlayTab, kConfigurationTab};
    for (int i = 0; i < 4; ++i) {
        // Tabs are looked up among the panel's direct children by their id, which serves as the
        // object name.
        EXPECT_EQ(panel.findChild<QWidget*>(QString::number(tabs[i]), Qt::FindDirectChildrenOnly)->geometry(),
                  QRect(60 + 100 * i, 32, 100, 65));
    }
    EXPECT_EQ(Page(fixture).objectName(), QString::number(kStatusPage));
    fixture.recorder.Clear();
    // Esc on the page itself is swallowed with the no return trace.
    QTest::keyClick(&Page(fixture), Qt::Key_Escape);
    EXPECT_EQ(fixture.recorder.Text(), "no return \n");
}

TEST(Kv5820StatusPage, ExchangeWithAndWithoutPcControl)
{
    // The exchange matches the KV4410 one. With PC control, four frames go out and the probe name
    // starts with '!'. Without it, three frames go out and one Err message is shown.
    MainWindowFixture with("kv5820:name=Tape1");
    with.Select(1);
    EXPECT_EQ(with.backend.Received(0),
              (Frames{Kv5820Query(), Kv5820Name("!ape1"), Kv5820Query(), Kv5820Name("Tape1")}));
    EXPECT_TRUE(with.messages.shown.empty());
    EXPECT_EQ(Field(Page(with), kCustomNameEdit), "Tape1");

    MainWindowFixture without("kv5820:pc=off:name=Tape1");
    without.Select(1);
    EXPECT_EQ(without.backend.Received(0), (Frames{Kv5820Query(), Kv5820Name("!ape1"), Kv5820Query()}));
    ASSERT_EQ(without.messages.shown.size(), 1u);
    EXPECT_EQ(without.messages.shown[0].second, "Err");
}

// A silent box reports firmware 0, which shows Follow Input with a trailing space, as firmware
// 10.16 does. The colour space field is hidden, and both it and the CVBS field stay empty.
TEST(Kv5820StatusPage, SilentBoxShowsTheEmptyRecord)
{
    MainWindowFixture fixture("kv5820:silent");
    fixture.Select(1);
    const QWidget& page = Page(fixture);
    EXPECT_EQ(Field(page, kFirmwareVersionField), "Ver 0.0.0.0");
    EXPECT_EQ(Field(page, kInputField), "No Signal");
    EXPECT_EQ(Field(page, kOutputField), "Follow Input ");
    EXPECT_EQ(Field(page, kOutputSourceField), "HDMI");
    EXPECT_EQ(Field(page, kAudioSourceField), "Follow HDMI");
    EXPECT_EQ(Field(page, kCustomNameEdit), "MX-7702");
    EXPECT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_FALSE(Find(page, kColorSpaceField)->isVisible());
    EXPECT_EQ(Field(page, kColorSpaceField), "");
    EXPECT_EQ(Field(page, kCvbsOutputField), "");
}

TEST(Kv5820StatusPage, FieldsFromTheStatus)
{
    MainWindowFixture fixture("kv5820:fw=10.17:input=4:name=KV5820");
    fixture.Select(1);
    fixture.backend.ClearReceived();
    DeviceLink& link = fixture.window.Link();
    // Let the box report an AV source with analog audio and an output format.
    link.kv5820.manualApply = 0;
    static_cast<void>(SetKv5820Parameter(link, 1, 0x82));
    static_cast<void>(SetKv5820Parameter(link, 2, 0x83));
    static_cast<void>(SetKv5820Parameter(link, 0x8C, 0x81));
    // Leaving and reopening the status tab makes the page read the new state.
    OpenTab(fixture, kOutputTab);
    OpenTab(fixture, kStatusTab);
    const QWidget& page = Page(fixture);
    // The box name KV5820 matches the model, so the field shows MX-7702.
    EXPECT_EQ(Field(page, kCustomNameEdit), "MX-7702");
    EXPECT_EQ(Field(page, kFirmwareVersionField), "Ver 1.0.1.7");
    EXPECT_EQ(Field(page, kInputField), "PAL-M");  // code 4 read as an AV standard
    EXPECT_EQ(Field(page, kOutputField), "720p23.98");
    EXPECT_EQ(Field(page, kOutputSourceField), "AV");
    EXPECT_EQ(Field(page, kAudioSourceField), "Analog Audio Input");
}

TEST(Kv5820StatusPage, SaveWritesTheTypedNameAndEnterDoesNot)
{
    MainWindowFixture fixture("kv5820:name=KV5820");
    fixture.Select(1);
    fixture.ForgetTraffic();
    QApplication::setActiveWindow(&fixture.window);
    auto* name = Find<QLineEdit>(Page(fixture), kCustomNameEdit);
    name->setFocus();
    // Enter on the focused name field sends nothing and only logs a trace.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    EXPECT_EQ(fixture.recorder.Text(), "my  kv5820 name  \n");
    // Untouched, the field holds the model name, which Save then writes.
    Find<SkinButton>(Page(fixture), kSaveNameButton)->click();
    EXPECT_EQ(fixture.backend.Received(0), Frames{Kv5820Name("MX-7702")});
    EXPECT_NE(fixture.recorder.Text().find("send 5820 name data \n"), std::string::npos);
}

TEST(Kv5820OutputPage, ListsFollowTheFirmware)
{
    // Firmware 10.16 gives 16 formats and Follow Input with a trailing space. Firmware 10.17 gives
    // 23 formats, the output and audio source lists, and the text without the space. The no-signal
    // colour list stays hidden.
    MainWindowFixture older("kv5820:fw=10.16");
    older.Select(1);
    EXPECT_EQ(Field(Page(older), kOutputField), "Follow Input ");
    OpenTab(older, kOutputTab);
    EXPECT_EQ(Find<QComboBox>(Page(older), kOutputFormatList)->count(), 16);

    MainWindowFixture newer("kv5820:fw=10.17");
    newer.Select(1);
    EXPECT_EQ(Field(Page(newer), kOutputField), "Follow Input");
    OpenTab(newer, kOutputTab);
    const QWidget& page = Page(newer);
    EXPECT_EQ(Find<QComboBox>(page, kOutputFormatList)->count(), 23);
    EXPECT_EQ(Items(*Find<QComboBox>(page, kOutputSourceList)), (QStringList{"HDMI", "AV"}));
    EXPECT_EQ(Items(*Find<QComboBox>(page, kAudioSourceList)),
              (QStringList{"Follow HDMI", "AES/EBU Audio Input", "Analog Audio Input"}));
    EXPECT_FALSE(Find(page, kNoSignalColourList)->isVisible());
}

// In Auto Apply each choice sends its frame. On 10.17, index 2 goes out as 0x81 and index 22 as
// 0x0F, and pending then holds 22. On 10.16, index 15 goes out as 15.
TEST(Kv5820OutputPage, AutoApplySendsFirstThenWrites)
{
    MainWindowFixture fixture("kv5820:fw=10.17");
    fixture.Select(1);
    OpenTab(fixture, kOutputTab);
    fixture.ForgetTraffic();
    const QWidget& page = Page(fixture);
    Choose(*Find<QComboBox>(page, kOutputFormatList), 2);   // 1080p59.94
    Choose(*Find<QComboBox>(page, kOutputFormatList), 22);  // 625i50_Cut
    Choose(*Find<QComboBox>(page, kAudioSourceList), 1);
    EXPECT_EQ(fixture.backend.Received(0),
              (Frames{Kv5820Parameter(0x81, 0x81), Kv5820Parameter(0x81, 0x0F), Kv5820Parameter(0x83, 1)}));
    EXPECT_EQ(fixture.window.Link().kv5820.pending.outputFormat, 22);

    MainWindowFixture older("kv5820:fw=10.16");
    older.Select(1);
    OpenTab(older, kOutputTab);
    older.ForgetTraffic();
    Choose(*Find<QComboBox>(Page(older), kOutputFormatList), 15);
    EXPECT_EQ(older.backend.Received(0), Frames{Kv5820Parameter(0x81, 15)});
}

// Switching the output source to AV renames audio entry 0 to Follow AV while the chosen entry 2
// stays selected. The source is written to status.
TEST(Kv5820OutputPage, SourceChangeRenamesAudioEntryZeroAndKeepsTheChoice)
{
    MainWindowFixture fixture("kv5820");
    fixture.Select(1);
    OpenTab(fixture, kOutputTab);
    const QWidget& page = Page(fixture);
    auto* audio = Find<QComboBox>(page, kAudioSourceList);
    Choose(*audio, 2);
    Choose(*Find<QComboBox>(page, kOutputSourceList), 1);
    EXPECT_EQ(audio->itemText(0), "Follow AV");
    EXPECT_EQ(audio->currentIndex(), 2);
    EXPECT_EQ(fixture.window.Link().kv5820.status.outputSource, 1);
}

// In Manual Apply neither the choices nor Enter on the format list send anything. The format lands
// in pending and the audio source in status.
TEST(Kv5820OutputPage, ManualApplySendsNothing)
{
    MainWindowFixture fixture("kv5820");
    fixture.Select(1);
    fixture.window.Link().kv5820.manualApply = 1;
    OpenTab(fixture, kOutputTab);
    fixture.ForgetTraffic();
    const QWidget& page = Page(fixture);
    Choose(*Find<QComboBox>(page, kOutputFormatList), 3);
    Choose(*Find<QComboBox>(page, kOutputSourceList), 1);
    Choose(*Find<QComboBox>(page, kAudioSourceList), 2);
    QTest::keyClick(Find(page, kOutputFormatList), Qt::Key_Return);
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    const Kv5820State& state = fixture.window.Link().kv5820;
    EXPECT_EQ(state.pending.outputFormat, 3);
    EXPECT_EQ(state.status.audioSource, 2);
}

// A name that could not be written back whole is not probed: no name write,
// no "Err" box (the check could not tell), and the box keeps its name.
TEST(Kv5820StatusPage, LongNamesAreNotProbed)
{
    // A 127-character name is still probed and restored in four frames. From 128 characters up
    // only the first query goes out, and the field shows the whole name.
    for (const std::size_t length : {127u, 128u, 200u}) {
        const std::string name = "T" + std::string(length - 1, 'x');
        MainWindowFixture fixture("kv5820:name=" + name);
        fixture.Select(1);
        EXPECT_EQ(fixture.backend.Box(0).Name(), name) << length;
        EXPECT_EQ(fixture.backend.Received(0).size(), length == 127 ? 4u : 1u) << length;
        EXPECT_TRUE(fixture.messages.shown.empty()) << length;
        EXPECT_EQ(Field(Page(fixture), kCustomNameEdit), QString::fromStdString(name)) << length;
    }
}

// '#' ends a name in the box's answer, so the name field does not take it.
TEST(Kv5820StatusPage, NameFieldRefusesHash)
{
    // Typed '#' characters are dropped and the rest kept. Pasting #Tape#3 appends Tape3, so the
    // filter also applies to pasted text.
    MainWindowFixture fixture("kv5820");
    fixture.Select(1);
    auto* name = Find<QLineEdit>(Page(fixture), kCustomNameEdit);
    name->clear();
    QTest::keyClicks(name, "Cam#2 left");
    EXPECT_EQ(name->text(), "Cam2 left");
    QGuiApplication::clipboard()->setText("#Tape#3");
    name->setFocus();
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), "Cam2 leftTape3");
}

}  // namespace
}  // namespace varnel
