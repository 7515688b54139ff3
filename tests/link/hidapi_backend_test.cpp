/*
 * Checks the hidapi backend on machines with no boxes attached. A scan through a DeviceLink counts
 * zero devices, calls on a handle that was never opened report NoDevice, and opening a path that
 * doesn't exist fails with a reason. It also holds the packaged udev rule to exactly the vendor
 * and product ids in kKnownDeviceIds.
 */
#include "link/hid/hidapi_backend.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "link/device_discovery.h"

namespace varnel {
namespace {

// The test machines have no boxes attached (and usually no hidraw devices).
TEST(HidapiBackend, ScanWithoutBoxesFindsNone)
{
    HidapiBackend backend;
    TraceRecorder recorder;
    DeviceLink link(backend, recorder.MakeTrace());
    EXPECT_EQ(ScanDevices(link), 0);
    // The scan traces more than its count, so the text is searched for the zero count instead of
    // being compared whole.
    EXPECT_NE(recorder.Text().find("deviceCount = 0 \n"), std::string::npos);
}

TEST(HidapiBackend, UnknownHandlesFailAtOnce)
{
    HidapiBackend backend;
    std::uint8_t buffer[8]{};
    // Handle 1 was never opened on this backend, so each call fails without reaching a device.
    EXPECT_EQ(backend.InputReportLength(DeviceHandle{1}), std::nullopt);
    EXPECT_EQ(backend.Write(DeviceHandle{1}, buffer, std::chrono::milliseconds(500)), HidStatus::NoDevice);
    EXPECT_EQ(backend.Read(DeviceHandle{1}, buffer, std::chrono::milliseconds(500)).status, HidStatus::NoDevice);
    const Result<DeviceHandle> opened = backend.Open("/dev/hidraw-none");
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.Reason().empty());
}

// The shipped udev rule must cover exactly the boxes the scan recognises.
TEST(UdevRule, CoversEveryKnownBox)
{
    std::ifstream file(VARNEL_SOURCE_DIR "/packaging/70-varnel-boxes.rules");
    ASSERT_TRUE(file);
    const std::regex rule(R"re(ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})")re");
    std::set<std::string> inRule;
    std::string line;
    while (std::getline(file, line)) {
        std::smatch match;
        // Lines starting with '#' are comments in the rule file and must not count, even when they
        // name ids.
        if (line[0] != '#' && std::regex_search(line, match, rule)) {
            inRule.insert(match[1].str() + ":" + match[2].str());
        }
    }
    std::set<std::string> known;
    for (const UsbIds& ids : kKnownDeviceIds) {
        char text[10];
        // Four lower-case hex digits each, the form the regex captures; 4 + 1 + 4 characters plus
        // the terminator fill the 10-byte buffer.
        std::snprintf(text, sizeof text, "%04x:%04x", ids.vendorId, ids.productId);
        known.insert(text);
    }
    // Equal sets mean that every known box has a rule and that no rule names a box the scan would
    // not recognise.
    EXPECT_EQ(inRule, known);
}

}  // namespace
}  // namespace varnel
