// The real device path: hidapi's hidraw backend, udev enumeration, sysfs,
// /dev/hidrawN reads, writes and ioctls, against boxes emulated at the kernel
// boundary. These tests run under umockdev-wrapper.

#include <libudev.h>
#include <poll.h>

#include <chrono>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "emulation/emulated_link.h"
#include "emulation/without_file_override.h"
#include "link/device_commands.h"
#include "pagelogic/kv4410/kv4410_family.h"
#include "pagelogic/kv5820/kv5820_family.h"
#include "pagelogic/shared/configuration_actions.h"
#include "support/frames.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using namespace varnel::testing;
using namespace std::chrono_literals;

// std::string reads pathSuffix.data() up to its first NUL.
std::string SuffixOf(const DeviceEntry& entry)
{
    return entry.pathSuffix.data();
}

TEST(EmulatedHidraw, ScanFindsBothFamiliesAndNeverOpensTheKeyboard)
{
    // Enumeration sees three interfaces, the first being the keyboard (vendor 0x1A2C at
    // /dev/hidraw0), yet the scan keeps only the two boxes. Table entries are numbered from 1,
    // each with its port suffix.
    EmulatedLink emulated("kv4410,kv5820");
    const std::optional<std::vector<HidInterface>> present = emulated.backend.Enumerate();
    ASSERT_TRUE(present);
    ASSERT_EQ(present->size(), 3u);  // the keyboard is there to be passed over
    EXPECT_EQ((*present)[0].vendorId, 0x1A2C);
    EXPECT_EQ((*present)[0].path, "/dev/hidraw0");

    ASSERT_EQ(ScanDevices(emulated.link), 2);
    EXPECT_EQ(emulated.link.table.Entry(1).family, Family::Kv4410);
    EXPECT_EQ(SuffixOf(emulated.link.table.Entry(1)), "1-2:1.0");
    EXPECT_EQ(emulated.link.table.Entry(2).family, Family::Kv5820);
    EXPECT_EQ(SuffixOf(emulated.link.table.Entry(2)), "1-3:1.0");
    for (const int number : {1, 2}) {
        // Opening each box gives it a handle. KeyboardOpenCount staying 0 shows that the keyboard
        // node was never opened.
        EXPECT_EQ(OpenSelectedDevice(emulated.link, number), kOpenEnumerated);
        EXPECT_NE(emulated.link.table.Entry(number).handle, DeviceHandle::None);
    }
    EXPECT_EQ(CountPresentBoxes(emulated.link), 2);
    EXPECT_TRUE(FindRefusedBoxes(emulated.link).empty());
    EXPECT_EQ(emulated.boxes.KeyboardOpenCount(), 0);
}

// Each kind of command, over hidraw and over the simulated backend: the same
// bytes reach the box and the same outcome comes back.
template <typename Family>
class EveryCommandKind : public ::testing::Test {
};

using Families = ::testing::Types<Kv4410Family, Kv5820Family>;
// Runs each typed test once for Kv4410Family and once for Kv5820Family.
TYPED_TEST_SUITE(EveryCommandKind, Families);

template <typename Family>
std::vector<ExchangeResult> RunEveryKind(DeviceLink& link)
{
    // The output-format command code for each family: 0x51 for KV4410, 0x81 for KV5820.
    const std::uint8_t outputFormatCode = Family::kInfo.family == varnel::Family::Kv4410 ? 0x51 : 0x81;
    std::vector<ExchangeResult> results;
    // The calls run in a fixed order: query, set, name, apply, slot 2, query. SendName and Apply
    // send the state held in the link, which is changed just before them. The results come back in
    // order so that two links can be compared.
    results.push_back(Family::Query(link));
    results.push_back(Family::SetParameter(link, 5, outputFormatCode));
    Family::StateOf(link).customName = u"Edit 3";
    results.push_back(Family::SendName(link));
    Family::StateOf(link).status.outputFormat = 7;
    results.push_back(Family::Apply(link));
    results.push_back(SaveToCustomSlot<Family>(link, 2));
    results.push_back(Family::Query(link));
    return results;
}

TYPED_TEST(EveryCommandKind, ReachesTheBoxAsOverTheSimulatedBackend)
{
    // Both links get the same spec. Select scans, opens box 1 and clears the trace, so everything
    // compared starts after that setup.
    const std::string spec = std::string(TypeParam::kInfo.cliName) + ":name=Studio A";
    SimLink simulated(spec);
    simulated.Select(1);
    EmulatedLink emulated(spec);
    emulated.Select(1);

    const std::vector<ExchangeResult> overSimulation = RunEveryKind<TypeParam>(simulated.link);
    const std::vector<ExchangeResult> overHidraw = RunEveryKind<TypeParam>(emulated.link);
    // The outcomes, the received bytes (six, one per call), the decoded status, the name and the
    // trace text must all match.
    EXPECT_EQ(overHidraw, overSimulation);
    EXPECT_EQ(overHidraw.front(), ExchangeResult::Answered);
    ASSERT_EQ(emulated.Received().size(), 6u);
    EXPECT_EQ(emulated.Received(), simulated.Received());
    EXPECT_EQ(emulated.Received()[0], TypeParam::kInfo.family == Family::Kv4410 ? Kv4410Query() : Kv5820Query());
    EXPECT_EQ(TypeParam::StateOf(emulated.link).status, TypeParam::StateOf(simulated.link).status);
    EXPECT_EQ(TypeParam::StateOf(emulated.link).customName, u"Edit 3");
    EXPECT_EQ(emulated.recorder.Text(), simulated.TraceText());
}

TEST(EmulatedHidraw, TwinBoxesAreToldApartByPortAndKeepTheirIdentityWhenPluggedAgain)
{
    // Two boxes of one family differ only in their port path suffix, so opening box 2 reads the
    // name "Right".
    EmulatedLink emulated("kv4410:name=Left,kv4410:name=Right");
    ASSERT_EQ(ScanDevices(emulated.link), 2);
    EXPECT_NE(emulated.link.table.Entry(1).pathSuffix, emulated.link.table.Entry(2).pathSuffix);
    ASSERT_EQ(OpenSelectedDevice(emulated.link, 2), kOpenEnumerated);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(emulated.link.kv4410.customName, u"Right");

    ASSERT_EQ(OpenSelectedDevice(emulated.link, 1), kOpenEnumerated);
    const std::string nodeBefore = emulated.boxes.NodeOf(0);
    // Replugging gives box 0 a new node, and the old handle then returns DeviceGone. Opening box 1
    // again finds it on port 1-2:1.0 at the new node.
    emulated.boxes.Replug(0);
    EXPECT_NE(emulated.boxes.NodeOf(0), nodeBefore);
    // The old handle reaches nothing; the button finds the box on its port.
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::DeviceGone);
    ASSERT_EQ(OpenSelectedDevice(emulated.link, 1), kOpenEnumerated);
    ASSERT_NE(emulated.link.table.Entry(1).handle, DeviceHandle::None);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(emulated.link.kv4410.customName, u"Left");
    const std::optional<HidInterface> found = FindDeviceInterface(emulated.link, emulated.link.table.Entry(1));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, emulated.boxes.NodeOf(0));
    EXPECT_EQ(found->portPath, "1-2:1.0");
}

TEST(EmulatedHidraw, UnplugDuringAnExchangeEndsItAsGoneAtOnce)
{
    // The reply would come after the read's 500 ms: only the unplug can end it early.
    EmulatedLink emulated("kv5820:delay=3000");
    emulated.Select(1);
    std::thread puller([&emulated] {
        std::this_thread::sleep_for(100ms);
        emulated.boxes.Unplug(0);
    });
    EXPECT_EQ(QueryKv5820Status(emulated.link), ExchangeResult::DeviceGone);
    puller.join();
    EXPECT_EQ(QueryKv5820Status(emulated.link), ExchangeResult::DeviceGone);
    EXPECT_EQ(emulated.Received().size(), 1u);
    EXPECT_EQ(ScanDevices(emulated.link), 0);
}

TEST(EmulatedHidraw, UnplugAfterReportsTakesTheBoxAwayOnceItsLastReplyIsRead)
{
    // unplug=2 lets the box answer twice; the third query finds it gone and no box counts as
    // present.
    EmulatedLink emulated("kv4410:unplug=2");
    emulated.Select(1);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::DeviceGone);
    EXPECT_EQ(CountPresentBoxes(emulated.link), 0);
}

TEST(EmulatedHidraw, ANodeNobodyMayOpenIsSkippedWithItsReason)
{
    EmulatedLink emulated("kv4410:denied,kv5820");
    const WithoutFileOverride asAnOperator;
    // The scan lists the boxes it can open; the box beside it works.
    ASSERT_EQ(ScanDevices(emulated.link), 1);
    EXPECT_EQ(emulated.link.table.Entry(1).family, Family::Kv5820);
    ASSERT_EQ(OpenSelectedDevice(emulated.link, 1), kOpenEnumerated);
    EXPECT_EQ(QueryKv5820Status(emulated.link), ExchangeResult::Answered);
    const std::vector<RefusedBox> refused = FindRefusedBoxes(emulated.link);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].path, emulated.boxes.NodeOf(0));
    EXPECT_NE(refused[0].reason.find("Permission denied"), std::string::npos) << refused[0].reason;
}

TEST(EmulatedHidraw, AnInputReportLongerThanTheReplyAreaIsCut)
{
    emulation::EmulatedBoxes::Layout layout;
    // With 400-byte input reports, the trace shows 401 as InputReportByteLength, and the name is
    // still read whole.
    layout.inputReportLength = 400;
    EmulatedLink emulated("kv4410:name=Long", layout);
    emulated.Select(1);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(emulated.link.kv4410.customName, u"Long");
    EXPECT_NE(emulated.recorder.Text().find("Capabilities.InputReportByteLength = 401\t \n"), std::string::npos)
        << emulated.recorder.Text();
}

TEST(EmulatedHidraw, AReplyLeftFromAnEarlierExchangeIsDrainedBeforeTheNextWrite)
{
    EmulatedLink emulated("kv4410:fw=12.44");
    emulated.Select(1);
    sim::SimBoxConfig older = sim::DefaultBoxConfig(Family::Kv4410);
    older.versionHigh = 9;
    older.versionLow = 99;
    sim::SimBox other(older);
    std::optional<std::vector<std::uint8_t>> stale = other.Receive(Kv4410Query());
    ASSERT_TRUE(stale);
    // Two stale replies from a box reporting 9.99 wait in the queue. The query must drain them and
    // take the fresh 12.44 answer.
    emulated.boxes.QueueReply(0, *stale);
    emulated.boxes.QueueReply(0, *stale);

    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::Answered);
    EXPECT_EQ(emulated.link.kv4410.status.versionHigh, 12);
    EXPECT_EQ(emulated.link.kv4410.status.versionLow, 44);
}

TEST(EmulatedHidraw, AWriteTheDeviceHoldsIsGivenUpAndTheHandleWaitsForIt)
{
    EmulatedLink emulated("kv4410");
    emulated.Select(1);
    // The write is held for 1500 ms, so it and the next query both fail to send, and nothing
    // reaches the box yet.
    emulated.boxes.HoldNextWrite(0, 1500ms);
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::SendFailed);
    // While the stalled write lasts, the handle takes no further transfer.
    EXPECT_EQ(QueryKv4410Status(emulated.link), ExchangeResult::SendFailed);
    EXPECT_TRUE(emulated.Received().empty());

    // Once it ends the box has the report; its late reply is not taken for
    // the next exchange's answer.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits up to 5 s, checking every 20 ms, for the held write to land. The 50 ms pause gives its
    // late reply time to arrive before the next exchange.
    while (emulated.Received().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(emulated.Received().size(), 1u);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(SetKv4410Parameter(emulated.link, 9, 0x51), ExchangeResult::Answered);
    ASSERT_EQ(emulated.Received().size(), 2u);
    // SetKv4410Parameter takes (9, 0x51) and Kv4410Parameter builds the same frame from (0x51, 9).
    EXPECT_EQ(emulated.Received()[1], Kv4410Parameter(0x51, 9));
}

// udev events, as the panel's box watcher receives them.
class UdevEvents {
public:
    // Watches hidraw events on the udev netlink. Receiving starts in the constructor, so only
    // events after construction are seen.
    UdevEvents() : udev_(udev_new()), monitor_(udev_monitor_new_from_netlink(udev_, "udev"))
    {
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr);
        udev_monitor_enable_receiving(monitor_);
    }
    ~UdevEvents()
    {
        udev_monitor_unref(monitor_);
        udev_unref(udev_);
    }
    // Copying is deleted because the destructor releases both handles, and a copy would release
    // them twice.
    UdevEvents(const UdevEvents&) = delete;
    UdevEvents& operator=(const UdevEvents&) = delete;

    // "action node" of the next hidraw event, or "" when none comes in time.
    std::string Next(std::chrono::milliseconds wait = 3s)
    {
        pollfd watched{udev_monitor_get_fd(monitor_), POLLIN, 0};
        // Timeout or poll error gives ""; a device that cannot be received gives "?"; a missing
        // action or node leaves that part empty.
        if (poll(&watched, 1, static_cast<int>(wait.count())) != 1) {
            return "";
        }
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr) {
            return "?";
        }
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        std::string event = std::string(action ? action : "") + " " + (node ? node : "");
        udev_device_unref(device);
        return event;
    }

private:
    udev* udev_;
    udev_monitor* monitor_;
};

TEST(EmulatedHidraw, PluggingIsAnnouncedToUdevListeners)
{
    // The box is not there at first. Its arrival shows as add /dev/hidraw1, and a replug shows as
    // remove, then add with the next node, /dev/hidraw2.
    EmulatedLink emulated("kv4410:arrive=300");
    UdevEvents events;  // made under the test bed, as the panel's watcher is
    EXPECT_EQ(CountPresentBoxes(emulated.link), 0);
    EXPECT_EQ(events.Next(), "add /dev/hidraw1");
    EXPECT_EQ(CountPresentBoxes(emulated.link), 1);

    emulated.boxes.Replug(0);
    EXPECT_EQ(events.Next(), "remove /dev/hidraw1");
    EXPECT_EQ(events.Next(), "add /dev/hidraw2");
    EXPECT_EQ(CountPresentBoxes(emulated.link), 1);
}

}  // namespace
}  // namespace varnel
