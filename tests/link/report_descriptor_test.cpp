/*
 * Feeds LongestInputReport short HID report descriptors. It must return the byte length of the
 * longest input report, one byte more than its data for the report id, or nullopt when there is no
 * input report or an item runs past the end.
 */
#include "link/hid/report_descriptor.h"

#include <vector>

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(LongestInputReport, CountsInputBitsPerReportId)
{
    // Vendor page, 64 bytes in, 64 bytes out, no report ids.
    const std::vector<std::uint8_t> unnumbered{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00,
                                               0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40, 0x09, 0x01,
                                               0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0};
    // 0x75 0x08 and 0x95 0x40 give 64 one-byte fields to the input item 0x81; the output item 0x91
    // does not count, and the id byte makes 65.
    EXPECT_EQ(LongestInputReport(unnumbered), 65u);

    // Report 1: 8 bytes in; report 2: 255 bytes in (count in two bytes).
    const std::vector<std::uint8_t> numbered{0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,
                                             0x85, 0x02, 0x96, 0xFF, 0x00, 0x81, 0x02};
    // Report 1 gives 8 + 1 = 9 bytes and report 2, count 0x00FF, gives 255 + 1 = 256; the larger
    // one wins.
    EXPECT_EQ(LongestInputReport(numbered), 256u);
}

TEST(LongestInputReport, ToleratesTruncatedAndEmptyDescriptors)
{
    EXPECT_EQ(LongestInputReport({}), std::nullopt);
    const std::vector<std::uint8_t> outputOnly{0x75, 0x08, 0x95, 0x40, 0x91, 0x02};
    EXPECT_EQ(LongestInputReport(outputOnly), std::nullopt);
    const std::vector<std::uint8_t> truncated{0x75, 0x08, 0x96, 0x40};
    // 0x96 announces a two-byte count, but only one byte follows.
    EXPECT_EQ(LongestInputReport(truncated), std::nullopt);
    const std::vector<std::uint8_t> longItem{0xFE, 0x10};
    // A descriptor that holds only a long item (0xFE) also yields nullopt.
    EXPECT_EQ(LongestInputReport(longItem), std::nullopt);
}

}  // namespace
}  // namespace varnel
