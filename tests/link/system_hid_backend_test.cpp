/*
 * Checks the platform HID backend from MakeSystemHidBackend on machines with no boxes. Enumeration
 * succeeds, a scan counts zero devices, calls on an unopened handle report NoDevice, and opening a
 * bad path fails with a reason. On Windows each enumerated path must parse back to the ids the
 * backend reported, and reads from interfaces that send nothing must end at their timeout while
 * the handle stays usable. The udev rule check holds the packaged rule to kKnownDeviceIds, with
 * the ids formatted by UsbIdsText.
 */
#include "link/hid/system_hid_backend.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "link/device_discovery.h"
#include "link/device_path.h"

namespace varnel {
namespace {

// The test machines have no boxes attached (and usually no hidraw devices;
// wine lists HID interfaces of its own).
TEST(SystemHidBackend, ScanWithoutBoxesFindsNone)
{
    const std::unique_ptr<HidBackend> backend = MakeSystemHidBackend();
    const std::optional<std::vector<HidInterface>> interfaces = backend->Enumerate();
    // An empty list passes; only a failed enumeration, nullopt, fails here.
    ASSERT_TRUE(interfaces.has_value());
    for (const HidInterface& interface : *interfaces) {
        EXPECT_FALSE(interface.path.empty());
#ifdef _WIN32
        // The discovery reads the ids and instance off Windows' own paths.
        const DevicePathParts parts = ParseWindowsDevicePath(interface.path);
        // The ids parsed from the path must equal those the backend filled in for the same
        // interface.
        EXPECT_EQ(parts.vendorId, interface.vendorId) << interface.path;
        EXPECT_EQ(parts.productId, interface.productId) << interface.path;
        // Every path must end in this same interface class suffix.
        EXPECT_EQ(parts.suffix, "{4d1e55b2-f16f-11cf-88cb-001111000030}") << interface.path;
#endif
    }
    TraceRecorder recorder;
    DeviceLink link(*backend, recorder.MakeTrace());
    EXPECT_EQ(ScanDevices(link), 0);
    EXPECT_NE(recorder.Text().find("deviceCount = 0 \n"), std::string::npos);
}

TEST(SystemHidBackend, UnknownHandlesFailAtOnce)
{
    const std::unique_ptr<HidBackend> backend = MakeSystemHidBackend();
    std::uint8_t buffer[8]{};
    EXPECT_EQ(backend->InputReportLength(DeviceHandle{1}), std::nullopt);
    EXPECT_EQ(backend->Write(DeviceHandle{1}, buffer, std::chrono::milliseconds(500)), HidStatus::NoDevice);
    EXPECT_EQ(backend->Read(DeviceHandle{1}, buffer, std::chrono::milliseconds(500)).status, HidStatus::NoDevice);
    const Result<DeviceHandle> opened = backend->Open("no-such-hid-interface");
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.Reason().empty());
}

#ifdef _WIN32
// Wine's own HID interfaces send nothing: a read waits its time and is
// cancelled, and the handle stays usable.
TEST(SystemHidBackend, AReadOfAQuietInterfaceEndsAtItsTimeout)
{
    const std::unique_ptr<HidBackend> backend = MakeSystemHidBackend();
    const std::optional<std::vector<HidInterface>> interfaces = backend->Enumerate();
    ASSERT_TRUE(interfaces.has_value());
    int tried = 0;
    for (const HidInterface& interface : *interfaces) {
        const Result<DeviceHandle> handle = backend->Open(interface.path);
        // Interfaces that refuse to open are passed over and not counted.
        if (!handle) {
            continue;
        }
        ++tried;
        std::uint8_t buffer[64]{};
        // A second read shows that the cancelled first read leaves the handle ready for the next
        // one.
        for (int read = 0; read < 2; ++read) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(backend->Read(*handle, buffer, std::chrono::milliseconds(100)).status, HidStatus::TimedOut);
            const auto waited = std::chrono::steady_clock::now() - start;
            // The read must wait close to its 100 ms, with 90 ms allowing for clock granularity;
            // the one-second bound fails a read that overruns its timeout.
            EXPECT_GE(waited, std::chrono::milliseconds(90));
            EXPECT_LT(waited, std::chrono::milliseconds(1000));
        }
        // The handle still answers a capability query after the cancelled reads.
        EXPECT_TRUE(backend->InputReportLength(*handle).has_value());
        backend->Close(*handle);
    }
    // Skipped rather than passed when no interface could be opened, since nothing was then
    // checked.
    if (tried == 0) {
        GTEST_SKIP() << "no HID interface here can be opened";
    }
}
#endif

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
        // Comment lines are left out, even when they name ids.
        if (line[0] != '#' && std::regex_search(line, match, rule)) {
            inRule.insert(match[1].str() + ":" + match[2].str());
        }
    }
    std::set<std::string> known;
    for (const UsbIds& ids : kKnownDeviceIds) {
        // UsbIdsText must give vendor and product joined by ':' in the same form the regex builds,
        // or the sets cannot be equal.
        known.insert(UsbIdsText(ids.vendorId, ids.productId));
    }
    EXPECT_EQ(inRule, known);
}

}  // namespace
}  // namespace varnel
