/*
 * Drives the main window through MainWindowFixture with a simulated KV4410 box described by a spec
 * string. It then checks the panel layout, the frames the box receives, the message boxes shown
 * and the trace the recorder collects. Select(1) opens the first box's panel on its status page,
 * which sends a query and a name probe. ForgetTraffic drops that traffic so later checks see only
 * what the next step sends. Output choices go into Kv4410State, which keeps a status record and a
 * pending record and a manualApply flag that decides whether a choice is sent.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/skin_button.h"
#include "panels/shared/tab_panel.h"
#include "panels/kv4410/kv4410_ids.h"
#include "support/frames.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using namespace kv4410_id;
using testing::Choose;
using testing::Field;
using testing::Find;
using testing::Frames;
using testing::Items;
using testing::Kv4410Name;
using testing::Kv4410Parameter;
using testing::Kv4410Query;
using testing::MainWindowFixture;
using testing::OpenTab;
using testing::Panel;

// At 96 dpi the five tabs sit side by side from x 60, each 100 wide, so tab 4 starts at 460. The
// status page opens first and fills PageRect exactly, and the panel picture stays hidden.
TEST(Kv4410Panel, LayoutAt96Dpi)
{
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    TabPanel& panel = Panel(fixture);
    EXPECT_EQ(panel.geometry(), QRect(200, 90, 590, 500));
    EXPECT_EQ(panel.PageRect(), QRect(QPoint(60, 140), QSize(500, 360)));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Find(panel, kStatusTab + i)->geometry(), QRect(60 + 100 * i, 32, 100, 65)) << i;
    }
    EXPECT_EQ(panel.CurrentPage()->objectName(), QString::number(kStatusPage));
    EXPECT_EQ(panel.CurrentPage()->geometry(), panel.PageRect());
    EXPECT_FALSE(Find(panel, kPanelPicture)->isVisible());
}

TEST(Kv4410StatusPage, BoxWithPcControlIsProbedAndGetsItsNameBack)
{
    MainWindowFixture fixture("kv4410:fw=12.44:input=23:name=Studio A");
    fixture.Select(1);
    const Frames expected{Kv4410Query(), Kv4410Name("!tudio A"), Kv4410Query(), Kv4410Name("Studio A")};
    EXPECT_EQ(fixture.backend.Received(0), expected);
    EXPECT_TRUE(fixture.messages.shown.empty());
    EXPECT_EQ(fixture.pauses.size(), 3u);
    const QWidget& page = *Panel(fixture).CurrentPage();
    EXPECT_EQ(Field(page, kCustomNameEdit), "Studio A");
    EXPECT_EQ(Field(page, kFirmwareVersionField), "Ver 1.2.4.4");
    EXPECT_EQ(Field(page, kSdiInputField), "1080i60");
    EXPECT_EQ(Field(page, kHdmiOutputField), "Follow Input");
    EXPECT_EQ(Field(page, kAvOutputField), "NTSC");
    EXPECT_EQ(Field(page, kAudioDeEmbeddingField), "SDI Channel 1-2 ");
    EXPECT_EQ(Field(page, kAudioEmbeddingField), "SDI Channel 1-8 ");
    EXPECT_EQ(Field(page, kColorSpaceField), "RGB 4:4:4 ");
    EXPECT_NE(fixture.recorder.Text().find("real name \n"), std::string::npos);
}

// With pc=off the second query follows the probe but the real name is not written back, so only
// three frames go out. The page shows one message asking for the DIP switch setting, with Err as
// its second part, and the name field still shows the box's name.
TEST(Kv4410StatusPage, BoxWithoutPcControlGetsTheErrBox)
{
    MainWindowFixture fixture("kv4410:pc=off:name=Studio A");
    fixture.Select(1);
    const Frames expected{Kv4410Query(), Kv4410Name("!tudio A"), Kv4410Query()};
    EXPECT_EQ(fixture.backend.Received(0), expected);
    ASSERT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(fixture.messages.shown[0].first, "Please set DIP switches to \"Controls-PC\".");
    EXPECT_EQ(fixture.messages.shown[0].second, "Err");
    EXPECT_EQ(Field(*Panel(fixture).CurrentPage(), kCustomNameEdit), "Studio A");
}

// A box that never answers leaves these fields at their empty values: version zeros, No Signal,
// and the model name MX-7701 in the name field. One message box is shown.
TEST(Kv4410StatusPage, SilentBoxShowsZerosAndTheErrBox)
{
    MainWindowFixture fixture("kv4410:silent");
    fixture.Select(1);
    const QWidget& page = *Panel(fixture).CurrentPage();
    EXPECT_EQ(fixture.messages.shown.size(), 1u);
    EXPECT_EQ(Field(page, kFirmwareVersionField), "Ver 0.0.0.0");
    EXPECT_EQ(Field(page, kSdiInputField), "No Signal");
    EXPECT_EQ(Field(page, kCustomNameEdit), "MX-7701");
}

// The default box and name=X both show MX-7701 with the normal trace. name=KV4410 is traced as a
// real name yet still shown as the model. Lowercase kv4410 is shown as it stands, so the match
// with the model name depends on case.
TEST(Kv4410StatusPage, NamesThatShowAsTheModel)
{
    const struct {
        const char* spec;
        const char* shown;
        const char* trace;
    } cases[] = {
        {"kv4410", "MX-7701", "normal \n"},
        {"kv4410:name=X", "MX-7701", "normal \n"},
        {"kv4410:name=KV4410", "MX-7701", "real name \n"},
        {"kv4410:name=kv4410", "kv4410", "real name \n"},
    };
    for (const auto& c : cases) {
        MainWindowFixture fixture(c.spec);
        fixture.Select(1);
        EXPECT_EQ(Field(*Panel(fixture).CurrentPage(), kCustomNameEdit), c.shown) << c.spec;
        EXPECT_NE(fixture.recorder.Text().find(c.trace), std::string::npos) << c.spec;
    }
    // A box with the default spec has an empty name: its probe writes abc and the restore writes
    // an empty name.
    MainWindowFixture empty("kv4410");
    empty.Select(1);
    const Frames expected{Kv4410Query(), Kv4410Name("abc"), Kv4410Query(), Kv4410Name("")};
    EXPECT_EQ(empty.backend.Received(0), expected);
}

// The field's 16-character limit applies to typing only. A 22-character name from the box is shown
// whole, while typing 19 characters keeps only the first 16.
TEST(Kv4410StatusPage, NameFieldTakesSixteenCharactersAndSaveWritesIt)
{
    MainWindowFixture fixture("kv4410:name=A name of twenty chars");
    fixture.Select(1);
    QWidget& page = *Panel(fixture).CurrentPage();
    auto* name = Find<QLineEdit>(page, kCustomNameEdit);
    EXPECT_EQ(name->text(), "A name of twenty chars");  // a longer name from the box is shown whole

    name->clear();
    QTest::keyClicks(name, "0123456789abcdefXYZ");
    EXPECT_EQ(name->text(), "0123456789abcdef");

    // The window must be active and the field focused for Enter to reach the field. Enter sends
    // nothing, only logs a trace, and must not close the window.
    fixture.ForgetTraffic();
    QApplication::setActiveWindow(&fixture.window);
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(fixture.backend.Received(0).empty());  // Enter writes nothing
    EXPECT_EQ(fixture.recorder.Text(), "  my kv4410 name  \n");
    EXPECT_TRUE(fixture.window.isVisible());

    // Save sends the field's current text as one name frame, and the simulated box then holds that
    // name.
    Find<SkinButton>(page, kSaveNameButton)->click();
    EXPECT_EQ(fixture.backend.Received(0), Frames{Kv4410Name("0123456789abcdef")});
    EXPECT_EQ(fixture.backend.Box(0).Name(), "0123456789abcdef");
}

// Clicking the tab that is already open keeps the same page object and produces no traffic and no
// trace.
TEST(Kv4410Panel, OpenTabAgainDoesNothingAndTabOneRepeatsTheCheck)
{
    MainWindowFixture fixture("kv4410:name=Studio A");
    fixture.Select(1);
    QWidget* statusPage = Panel(fixture).CurrentPage();
    fixture.ForgetTraffic();
    OpenTab(fixture, kStatusTab);
    EXPECT_EQ(Panel(fixture).CurrentPage(), statusPage);
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    EXPECT_EQ(fixture.recorder.Text(), "");

    // Switching tabs destroys the status page, which the trace shows between the old index 1 and
    // the new index 2. Opening the output page sends nothing.
    OpenTab(fixture, kOutputTab);
    EXPECT_EQ(Panel(fixture).CurrentPage()->objectName(), QString::number(kOutputPage));
    EXPECT_EQ(fixture.recorder.Text(), "curIndex = 1 \nPostNcDestroy 4410 status \nbtnIndex is 2 \n");
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    // Going back to the status page runs the full four-frame check again.
    OpenTab(fixture, kStatusTab);
    EXPECT_EQ(fixture.backend.Received(0).size(), 4u);  // query, probe, query, restore
}

// Esc on a tab button is swallowed: the trace says no return, the window stays open and the page
// does not change.
TEST(Kv4410Panel, EscIsConsumed)
{
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    fixture.ForgetTraffic();
    QWidget* page = Panel(fixture).CurrentPage();
    QTest::keyClick(Find(Panel(fixture), kOutputTab), Qt::Key_Escape);
    EXPECT_EQ(fixture.recorder.Text(), "no return \n");
    EXPECT_TRUE(fixture.window.isVisible());
    EXPECT_EQ(Panel(fixture).CurrentPage(), page);
}

// A rescan removes the open panel. The trace starts with the status page's destroy, then the
// panel's delete, then the scan itself.
TEST(Kv4410Panel, GoesWithTheNextScan)
{
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    fixture.recorder.Clear();
    fixture.window.OnScan();
    EXPECT_EQ(fixture.window.CurrentPanel(), nullptr);
    EXPECT_EQ(fixture.recorder.Text().rfind("PostNcDestroy 4410 status \nkv4410  main  delete \nscan dev \n", 0), 0u);
}

// Firmware 10.43 gives the 16-entry format list. Firmware 10.44 gives the 22-entry list plus the
// colour space and AV lists. The no-signal colour list is hidden yet still holds Black.
TEST(Kv4410OutputPage, ListsFollowTheFirmware)
{
    MainWindowFixture base("kv4410:fw=10.43");
    base.Select(1);
    EXPECT_EQ(Field(*Panel(base).CurrentPage(), kFirmwareVersionField), "Ver 1.0.4.3");
    OpenTab(base, kOutputTab);
    const auto* list = Find<QComboBox>(*Panel(base).CurrentPage(), kOutputFormatList);
    EXPECT_EQ(list->count(), 16);
    EXPECT_EQ(list->itemText(2), "1080p50");

    MainWindowFixture extended("kv4410:fw=10.44");
    extended.Select(1);
    OpenTab(extended, kOutputTab);
    const QWidget& page = *Panel(extended).CurrentPage();
    EXPECT_EQ(Find<QComboBox>(page, kOutputFormatList)->count(), 22);
    EXPECT_EQ(Items(*Find<QComboBox>(page, kColorSpaceList)),
              (QStringList{"RGB 4:4:4", "YUV 4:2:2", "YUV 4:4:4", "DVI RGB 4:4:4"}));
    EXPECT_EQ(Items(*Find<QComboBox>(page, kAvOutputList)), (QStringList{"NTSC", "PAL"}));
    EXPECT_FALSE(Find(page, kNoSignalColourList)->isVisible());
    EXPECT_EQ(Find<QComboBox>(page, kNoSignalColourList)->currentText(), "Black");
}

// In Auto Apply each choice sends one parameter frame at once, and the list index is not always
// the value sent. Index 2 goes out as 0x81, while indexes 20 and 21 go out as 0x0E and 0x0F. After
// the last format choice both status and pending hold 21.
TEST(Kv4410OutputPage, AutoApplySendsTheDeviceCode)
{
    MainWindowFixture fixture("kv4410:fw=12.44");
    fixture.Select(1);
    OpenTab(fixture, kOutputTab);
    fixture.ForgetTraffic();
    const QWidget& page = *Panel(fixture).CurrentPage();
    Choose(*Find<QComboBox>(page, kOutputFormatList), 2);   // 1080p59.94
    Choose(*Find<QComboBox>(page, kOutputFormatList), 20);  // 480i59.94
    Choose(*Find<QComboBox>(page, kOutputFormatList), 21);  // 576i50_Cut
    Choose(*Find<QComboBox>(page, kColorSpaceList), 1);
    Choose(*Find<QComboBox>(page, kAvOutputList), 1);
    const Frames expected{Kv4410Parameter(0x51, 0x81), Kv4410Parameter(0x51, 0x0E), Kv4410Parameter(0x51, 0x0F),
                          Kv4410Parameter(0x54, 1), Kv4410Parameter(0x55, 1)};
    EXPECT_EQ(fixture.backend.Received(0), expected);
    const Kv4410State& state = fixture.window.Link().kv4410;
    EXPECT_EQ(state.status.outputFormat, 21);
    EXPECT_EQ(state.pending.outputFormat, 21);
    EXPECT_EQ(state.status.cvbsOutputType, 1);
}

// With manualApply set, a choice sends nothing but writes both records. The pages read pending in
// this mode, so after status is set back to 3, reopening the output page through the status tab
// still shows 9.
TEST(Kv4410OutputPage, ManualApplySendsNothingAndReopensOnPending)
{
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    fixture.window.Link().kv4410.manualApply = 1;
    OpenTab(fixture, kOutputTab);
    fixture.ForgetTraffic();
    Choose(*Find<QComboBox>(*Panel(fixture).CurrentPage(), kOutputFormatList), 9);
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    Kv4410State& state = fixture.window.Link().kv4410;
    EXPECT_EQ(state.pending.outputFormat, 9);
    EXPECT_EQ(state.status.outputFormat, 9);
    state.status.outputFormat = 3;  // the pages show pending in this mode
    OpenTab(fixture, kStatusTab);
    OpenTab(fixture, kOutputTab);
    EXPECT_EQ(Find<QComboBox>(*Panel(fixture).CurrentPage(), kOutputFormatList)->currentIndex(), 9);
}

TEST(Kv4410OutputPage, ValueBeyondTheListShowsNoSelectionAndEnterDoesNothing)
{
    // Firmware 12.43 offers 16 formats, so a status value of 20 has no entry and the list shows no
    // selection. Enter on the list then sends nothing and logs nothing.
    MainWindowFixture fixture("kv4410:fw=12.43");
    fixture.Select(1);
    fixture.window.Link().kv4410.status.outputFormat = 20;
    OpenTab(fixture, kOutputTab);
    auto* list = Find<QComboBox>(*Panel(fixture).CurrentPage(), kOutputFormatList);
    EXPECT_EQ(list->currentIndex(), -1);
    fixture.ForgetTraffic();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(fixture.backend.Received(0).empty());
    EXPECT_EQ(fixture.recorder.Text(), "");
    EXPECT_TRUE(fixture.window.isVisible());
}

// A KV4410 reply carries at most 65 characters of a name: a longer name
// could not come back whole, so it is not probed and the box keeps it.
TEST(Kv4410StatusPage, NamesLongerThanTheReplyCarriesAreNotProbed)
{
    // A 65-character name is still probed and restored in four frames, while from 127 characters
    // up only the first query goes out. Each name is T followed by x's, so its length is exact.
    for (const std::size_t length : {65u, 127u, 128u, 200u}) {
        const std::string name = "T" + std::string(length - 1, 'x');
        MainWindowFixture fixture("kv4410:name=" + name);
        fixture.Select(1);
        EXPECT_EQ(fixture.backend.Box(0).Name(), name) << length;
        EXPECT_EQ(fixture.backend.Received(0).size(), length == 65 ? 4u : 1u) << length;
        EXPECT_TRUE(fixture.messages.shown.empty()) << length;
    }
}

}  // namespace
}  // namespace varnel
