/*
 * Checks how scanning fills the device table and how an entry is opened afterwards. `ScanDevices`
 * first clears the table and closes any open handle. It then stores each box it recognises from
 * entry 1 on and leaves every handle at `None`. The trace shows version 1 for the Kv4410 box and
 * version 2 for the Kv5820 box. `OpenDevice` later finds a stored box again by its path parts and
 * leaves exactly one handle open.
 */
#include "link/device_discovery.h"

#include <gtest/gtest.h>

#include "link/device_commands.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using testing::SimLink;

// The instance numbers differ per box, 0x2a4c00 then 0x2a4c01, and the first free entry stays
// zero; scanning leaves no handle open.
TEST(ScanDevices, StoresKnownBoxesInEnumerationOrderWithTraces)
{
    SimLink sim("kv4410,kv5820");
    EXPECT_EQ(ScanDevices(sim.link), 2);
    const DeviceEntry& first = sim.link.table.Entry(1);
    EXPECT_EQ(first.vendorId, 0x2EE4);
    EXPECT_EQ(first.productId, 0x001A);
    EXPECT_EQ(first.family, Family::Kv4410);
    EXPECT_EQ(first.handle, DeviceHandle::None);
    EXPECT_EQ(first.pathInstance, 0x2a4c00u);
    EXPECT_STREQ(first.pathSuffix.data(), "{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_EQ(sim.link.table.Entry(2).family, Family::Kv5820);
    EXPECT_EQ(sim.link.table.Entry(3), DeviceEntry{});
    EXPECT_EQ(sim.backend.OpenHandleCount(), 0u);
    EXPECT_EQ(sim.TraceText(),
              "the usb usb_vid=0x2ee4, pid = 0x001a \n"
              "the usb versionNum = 0x0001\n"
              " vid = 2ee4,pid = 1a,addr = 2a4c00,index = 0,id = 0 \n"
              " 7 ,{4d1e55b2-f16f-11cf-88cb-001111000030} \n"
              "the usb usb_vid=0x2ee4, pid = 0x001b \n"
              "the usb versionNum = 0x0002\n"
              " vid = 2ee4,pid = 1b,addr = 2a4c01,index = 0,id = 0 \n"
              " 7 ,{4d1e55b2-f16f-11cf-88cb-001111000030} \n"
              "deviceCount = 2 \n");
}

// Of four Kv5820 boxes, three are spoiled: one by an unknown version, one by a wrong product id,
// one by zero ids. Only the unchanged fourth is stored, as entry 1.
TEST(ScanDevices, SkipsWhatIsNotABox)
{
    std::vector<sim::SimBoxConfig> boxes(4, sim::DefaultBoxConfig(Family::Kv5820));
    boxes[0].versionNumber = 3;   // a box of no known family
    boxes[1].productId = 0x001C;  // another product
    boxes[2].vendorId = 0;        // zero ids
    SimLink sim(boxes);
    EXPECT_EQ(ScanDevices(sim.link), 1);
    EXPECT_EQ(sim.link.table.Entry(1).family, Family::Kv5820);
    EXPECT_EQ(sim.link.table.Entry(2), DeviceEntry{});
    EXPECT_EQ(sim.backend.OpenHandleCount(), 0u);  // the version 3 probe was closed
    const std::string trace = sim.TraceText();
    EXPECT_NE(trace.find("the usb versionNum = 0x0003\n"), std::string::npos);
    EXPECT_NE(trace.find("other dev type\n"), std::string::npos);
    EXPECT_NE(trace.find("usb_vid pid isn't right\n"), std::string::npos);
}

// The open handle is closed by the rescan even though its box is gone. selectedIndex keeps its
// value 1, although entry 1 is now zero.
TEST(ScanDevices, NoBoxesLeaveEveryEntryZero)
{
    SimLink sim("kv4410");
    static_cast<void>(ScanDevices(sim.link));
    sim.link.table.selectedIndex = 1;
    static_cast<void>(OpenDevice(sim.link, sim.link.table.Entry(1)));
    ASSERT_NE(sim.link.table.Entry(1).handle, DeviceHandle::None);
    sim.backend.Unplug(0);

    EXPECT_EQ(ScanDevices(sim.link), 0);  // closes the open handle first
    for (const DeviceEntry& entry : sim.link.table.entries) {
        EXPECT_EQ(entry, DeviceEntry{});
    }
    EXPECT_EQ(sim.backend.OpenHandleCount(), 0u);
    EXPECT_EQ(sim.link.table.selectedIndex, 1);
}

// The 129th box is dropped: entry 128 holds the 128th box, whose instance is the base plus 127,
// and the trace reports the full table.
TEST(ScanDevices, KeepsAtMost128Boxes)
{
    SimLink sim(std::vector<sim::SimBoxConfig>(129, sim::DefaultBoxConfig(Family::Kv4410)));
    EXPECT_EQ(ScanDevices(sim.link), 128);
    EXPECT_EQ(sim.link.table.Entry(128).pathInstance, 0x2a4c00u + 127);
    EXPECT_NE(sim.TraceText().find("device table full: 128 boxes stored"), std::string::npos);
    EXPECT_EQ(sim.backend.OpenHandleCount(), 0u);
}

// A failed enumeration returns nullopt, unlike the 0 of an empty bus. The table is still cleared,
// so opening entry 1 reports that no device is set.
TEST(ScanDevices, WithoutADeviceListGivesNoCount)
{
    SimLink sim("kv4410");
    ASSERT_EQ(ScanDevices(sim.link), 1);
    sim.backend.FailEnumeration(true);
    EXPECT_EQ(ScanDevices(sim.link), std::nullopt);
    EXPECT_EQ(sim.link.table.Entry(1), DeviceEntry{});  // cleared before the enumeration
    EXPECT_EQ(OpenDevice(sim.link, sim.link.table.Entry(1)), kOpenNoDeviceSet);
}

// Two boxes with the same ids differ only by instance. Opening each one in turn, after closing all
// handles, reaches the box with the matching name.
TEST(OpenDevice, TellsIdenticalBoxesApart)
{
    SimLink sim("kv5820:name=Left,kv5820:name=Right");
    ASSERT_EQ(ScanDevices(sim.link), 2);
    EXPECT_NE(sim.link.table.Entry(1).pathInstance, sim.link.table.Entry(2).pathInstance);

    for (int number : {2, 1}) {
        CloseAllHandles(sim.link);
        sim.recorder.Clear();
        sim.link.table.selectedIndex = number;
        EXPECT_EQ(OpenDevice(sim.link, sim.link.table.Entry(number)), 0);
        EXPECT_EQ(sim.backend.OpenHandleCount(), 1u);
        static_cast<void>(QueryKv5820Status(sim.link));
        EXPECT_EQ(sim.link.kv5820.customName, number == 1 ? u"Left" : u"Right");
    }
    // Box 1 is the first interface, so opening it needs no other probe.
    EXPECT_EQ(sim.TraceText().find("open dev fail\n"), std::string::npos);
}

// Opening the second twin first probes the first twin and closes it, which traces "open dev fail",
// so one handle is left.
TEST(OpenDevice, ProbesAndClosesTheTwinBeforeTheMatch)
{
    SimLink sim("kv5820,kv5820");
    static_cast<void>(ScanDevices(sim.link));
    sim.recorder.Clear();
    EXPECT_EQ(OpenDevice(sim.link, sim.link.table.Entry(2)), 0);
    EXPECT_EQ(sim.TraceText(), "open dev fail\nopen the right dev\nopen fun over \n");
    EXPECT_EQ(sim.backend.OpenHandleCount(), 1u);
}

// OpenDevice returns 0 even though the box is gone and the handle stays None. The query then
// traces its index line before it stops at the missing handle.
TEST(OpenDevice, UnpluggedBoxOpensToNoHandle)
{
    SimLink sim("kv4410");
    static_cast<void>(ScanDevices(sim.link));
    sim.backend.Unplug(0);
    sim.recorder.Clear();
    DeviceEntry& entry = sim.link.table.Entry(1);
    EXPECT_EQ(OpenDevice(sim.link, entry), 0);
    EXPECT_EQ(entry.handle, DeviceHandle::None);
    EXPECT_EQ(sim.TraceText(), "open fun over \n");

    sim.link.table.selectedIndex = 1;
    sim.recorder.Clear();
    static_cast<void>(QueryKv4410Status(sim.link));
    EXPECT_EQ(sim.TraceText(), "get index = 0 \nthe handle is null\n");
}

}  // namespace
}  // namespace varnel
