/*
 * Checks the known id pairs and the 1-based addressing of the device table. `Entry(n)` maps to
 * `entries[n - 1]` for n from 1 to 128 and throws out_of_range outside that range.
 */
#include "link/device_records.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace varnel {
namespace {

// Only the three listed vendor and product pairs pass; swapping a product id to the other vendor
// fails.
TEST(IsKnownDevice, AcceptsExactlyTheThreeIdPairs)
{
    EXPECT_TRUE(IsKnownDevice(0x0483, 0x5750));
    EXPECT_TRUE(IsKnownDevice(0x2EE4, 0x001A));
    EXPECT_TRUE(IsKnownDevice(0x2EE4, 0x001B));
    EXPECT_FALSE(IsKnownDevice(0x2EE4, 0x001C));
    EXPECT_FALSE(IsKnownDevice(0x0483, 0x001A));
    EXPECT_FALSE(IsKnownDevice(0x2EE4, 0x5750));
    EXPECT_FALSE(IsKnownDevice(0, 0));
}

TEST(DeviceTable, StartsEmptyAndIsAddressedFromOne)
{
    DeviceTable table;
    EXPECT_EQ(table.selectedIndex, 0);
    // A fresh table selects 0 and has previousIndex -1.
    EXPECT_EQ(table.previousIndex, -1);
    for (const DeviceEntry& entry : table.entries) {
        EXPECT_EQ(entry, DeviceEntry{});
    }
    table.Entry(1).productId = 0x001A;
    table.Entry(128).productId = 0x001B;
    EXPECT_EQ(table.entries[0].productId, 0x001A);
    EXPECT_EQ(table.entries[127].productId, 0x001B);
    EXPECT_THROW(table.Entry(0), std::out_of_range);
    EXPECT_THROW(table.Entry(129), std::out_of_range);
}

}  // namespace
}  // namespace varnel
