/*
 * Checks that at 120 dpi the main window and a KV4410 tab panel put their widgets at 1.25 times
 * their 96-dpi positions, while the tab images keep their size.
 */
#include <gtest/gtest.h>

#include "panels/shared/tab_panel.h"
#include "app/main_window_ids.h"
#include "panels/kv4410/kv4410_ids.h"
#include "ui/ui_support.h"

namespace varnel {
namespace {

using testing::Find;
using testing::MainWindowFixture;

TEST(MainWindowAt120Dpi, ScalesEveryPlace)
{
    MainWindowFixture fixture("kv4410");
    EXPECT_EQ(fixture.window.Scale().dpiX, 120);
    EXPECT_EQ(fixture.window.size(), QSize(1000, 763));
    EXPECT_EQ(Find(fixture.window, main_window_id::kFirstDeviceButton)->geometry(), QRect(0, 187, 243, 56));
    EXPECT_EQ(fixture.window.PanelArea(), QRect(250, 112, 737, 625));
}

TEST(PanelAt120Dpi, ScalesPlacesButNotTabImages)
{
    MainWindowFixture fixture("kv4410");
    fixture.Select(1);
    auto* panel = qobject_cast<TabPanel*>(fixture.window.CurrentPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(737, 625));
    EXPECT_EQ(panel->PageRect(), QRect(75, 175, 625, 450));
    // Each x is 1.25 times the 96-dpi place 60 + 100 * i, so tab 1 moves from 160 to 200 and y
    // goes from 32 to 40. Width 100 and height 65 stay as they are at 96 dpi.
    const int tabX[] = {75, 200, 325, 450, 575};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Find(*panel, kv4410_id::kStatusTab + i)->geometry(), QRect(tabX[i], 40, 100, 65)) << i;
    }
}

}  // namespace
}  // namespace varnel
