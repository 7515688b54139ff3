#include "link/device_path.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(ParseWindowsDevicePath, ReadsEveryPartOfATypicalPath)
{
    const DevicePathParts parts =
        ParseWindowsDevicePath("\\\\?\\hid#vid_2ee4&pid_001a#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_EQ(parts.vendorId, 0x2EE4u);
    EXPECT_EQ(parts.productId, 0x001Au);
    EXPECT_EQ(parts.text, "7");
    EXPECT_EQ(parts.instance, 0x1A2B3C4Du);
    EXPECT_EQ(parts.number1, 0);
    EXPECT_EQ(parts.number2, 0);
    EXPECT_EQ(parts.suffix, "{4d1e55b2-f16f-11cf-88cb-001111000030}");
}

TEST(ParseWindowsDevicePath, StopsWhereThePathLeavesThePattern)
{
    // An interface part after the product id: nothing after the ids is read.
    DevicePathParts parts = ParseWindowsDevicePath("\\\\?\\hid#vid_2ee4&pid_001a&mi_00#7&1a2b&0&0000#{guid}");
    EXPECT_EQ(parts.vendorId, 0x2EE4u);
    EXPECT_EQ(parts.productId, 0x001Au);
    EXPECT_EQ(parts.instance, 0u);
    EXPECT_EQ(parts.suffix, "");

    // A Linux device node has no '#' at all.
    parts = ParseWindowsDevicePath("/dev/hidraw3");
    EXPECT_EQ(parts.vendorId, 0u);
    EXPECT_EQ(parts.suffix, "");

    // A leading '#' fails the first step, as %*[^#] needs one character.
    parts = ParseWindowsDevicePath("#vid_2ee4&pid_001a#7&1&0&0#x");
    EXPECT_EQ(parts.vendorId, 0u);

    // The text field is limited to 15 characters: a longer one breaks the match at '&'.
    parts = ParseWindowsDevicePath("x#vid_1&pid_2#0123456789abcdef&5&0&0#suffix");
    EXPECT_EQ(parts.text, "0123456789abcde");
    EXPECT_EQ(parts.instance, 0u);
    EXPECT_EQ(parts.suffix, "");
}

TEST(ParseWindowsDevicePath, BoundsEveryField)
{
    const std::string longSuffix(100, 's');
    DevicePathParts parts = ParseWindowsDevicePath("x#vid_1&pid_2#7&ffffffffff&-3&99999999999#" + longSuffix + " tail");
    EXPECT_EQ(parts.instance, 0xFFFFFFFFu);  // wraps at 32 bits
    EXPECT_EQ(parts.number1, -3);
    EXPECT_EQ(parts.suffix, std::string(63, 's'));

    // Only the first 511 bytes are looked at: the suffix starts at byte 503.
    const std::string prefix(480, 'p');
    parts = ParseWindowsDevicePath(prefix + "#vid_1&pid_2#7&abc&0&0#suffixABCDEFG");
    EXPECT_EQ(parts.instance, 0xABCu);
    EXPECT_EQ(parts.suffix, "suffixAB");
}

TEST(PartsFromPortPath, DependsOnlyOnThePort)
{
    const DevicePathParts a = PartsFromPortPath("1-2.3:1.0");
    const DevicePathParts b = PartsFromPortPath("1-2.4:1.0");
    EXPECT_EQ(a.suffix, "1-2.3:1.0");
    EXPECT_EQ(a.instance, PartsFromPortPath("1-2.3:1.0").instance);
    EXPECT_NE(a.instance, b.instance);
    EXPECT_EQ(PartsFromPortPath(std::string(80, '1')).suffix.size(), 63u);
}

}  // namespace
}  // namespace varnel
