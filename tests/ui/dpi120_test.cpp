#include <gtest/gtest.h>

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
    EXPECT_EQ(Find(fixture.window, 1201)->geometry(), QRect(0, 187, 243, 56));
    EXPECT_EQ(fixture.window.PanelArea(), QRect(250, 112, 737, 625));
}

}  // namespace
}  // namespace varnel
