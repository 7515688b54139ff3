/*
 * Drives WriteReport and ReadReply through a DeviceLink, first over ScriptedBackend, whose reads
 * return whatever the test queued, then over SimLink's simulated boxes. ScriptedBackend opens
 * every path as handle 7 and gives an input report length only for that handle, so handle 3 stands
 * for one the transport cannot size. The tests pin the return codes: 0 on success, -1 for the null
 * handle, -2 when a handle has no capabilities or its box is gone, and -3 when a read times out.
 * They also check that the reply area is cleared before each read and that the family records
 * change only when a reply decodes as status.
 */
#include "link/hid_transport.h"

#include <deque>

#include <gtest/gtest.h>

#include "support/sim_link.h"

namespace varnel {
namespace {

// A backend whose input is whatever the test queues, for replies that no box
// would send.
class ScriptedBackend : public HidBackend {
public:
    std::optional<std::vector<HidInterface>> Enumerate() override { return std::vector<HidInterface>{}; }
    Result<DeviceHandle> Open(const std::string&) override { return DeviceHandle{7}; }
    void Close(DeviceHandle) override {}
    std::optional<std::size_t> InputReportLength(DeviceHandle handle) override
    {
        // Only handle 7 has an input report length; for any other handle the transport must fail
        // as if the device had no capabilities.
        return handle == DeviceHandle{7} ? std::optional<std::size_t>(inputLength) : std::nullopt;
    }
    HidStatus Write(DeviceHandle, std::span<const std::uint8_t> report, std::chrono::milliseconds) override
    {
        // Each written report is kept whole so a test can compare it byte for byte with the frame
        // it built.
        written.emplace_back(report.begin(), report.end());
        if (!replyToWrite.empty()) {
            // When a reply is set, every write queues it, the way a box answers its query.
            input.push_back(replyToWrite);
        }
        return HidStatus::Ok;
    }
    HidReadResult Read(DeviceHandle, std::span<std::uint8_t> buffer, std::chrono::milliseconds) override
    {
        // Kept so a test can see how many bytes the transport asked the backend for.
        lastReadCapacity = buffer.size();
        if (input.empty()) {
            // An empty queue acts as a box that stays silent until the timeout.
            return {HidStatus::TimedOut, 0};
        }
        const std::vector<std::uint8_t> report = input.front();
        input.pop_front();
        // Reports longer than the caller's buffer lose their tail rather than overrun it.
        const std::size_t length = std::min(report.size(), buffer.size());
        std::copy_n(report.begin(), length, buffer.begin());
        return {HidStatus::Ok, length};
    }

    // The length reported for handle 7; a timed-out read puts this 65 into the trace.
    std::size_t inputLength = 65;
    std::deque<std::vector<std::uint8_t>> input;
    std::vector<std::uint8_t> replyToWrite;
    std::vector<std::vector<std::uint8_t>> written;
    std::size_t lastReadCapacity = 0;
};

// A KV5820 status reply as it comes off the wire (no report id).
std::vector<std::uint8_t> Kv5820Reply(std::uint8_t overlays)
{
    // Bytes as read land one place later in the reply area, after the report id: 0xA5 and 0x6C go
    // to 1 and 2, the 0x80 command to 18, and byte 24 to 25, the seventh status byte, which the
    // KV5820 decoder takes as overlaysEnable.
    std::vector<std::uint8_t> reply(64, 0);
    reply[0] = 0xA5;
    reply[1] = 0x6C;
    reply[17] = 0x80;
    reply[18 + 6] = overlays;  // reply byte 25
    return reply;
}

class TransportTest : public ::testing::Test {
protected:
    // recorder and backend are declared before link, so they are constructed first and already
    // exist when link takes them.
    TransportTest() : link(backend, recorder.MakeTrace()) {}

    ReportFrame Query()
    {
        ReportFrame frame{};
        // A KV5820 status query for command 0x80; the builders return 577, the length passed to
        // WriteReport in these tests.
        BuildKv5820ParameterFrame(frame, 0x80, 0);
        return frame;
    }

    TraceRecorder recorder;
    ScriptedBackend backend;
    DeviceLink link;
};

TEST_F(TransportTest, WriteWithoutCapabilitiesFailsAtOnce)
{
    // Neither handle 3 nor the null handle has an input report length in ScriptedBackend, so both
    // give -2 before anything reaches the backend.
    EXPECT_EQ(WriteReport(link, Query(), DeviceHandle{3}, 577), -2);
    EXPECT_EQ(WriteReport(link, Query(), DeviceHandle::None, 577), -2);
    EXPECT_TRUE(backend.written.empty());
}

TEST_F(TransportTest, WriteSendsExactlyTheFrame)
{
    const ReportFrame query = Query();
    EXPECT_EQ(WriteReport(link, query, DeviceHandle{7}, 577), 0);
    ASSERT_EQ(backend.written.size(), 1u);
    EXPECT_EQ(backend.written[0], std::vector<std::uint8_t>(query.begin(), query.end()));
}

TEST_F(TransportTest, ReadResults)
{
    // Filled with 0x77 to show that even the failing null-handle read clears the reply area.
    link.reply.fill(0x77);
    EXPECT_EQ(ReadReply(link, DeviceHandle::None), -1);
    EXPECT_EQ(recorder.Text(), " the handle is null\n");
    EXPECT_EQ(link.reply, ReplyArea{});

    EXPECT_EQ(ReadReply(link, DeviceHandle{3}), -2);

    recorder.Clear();
    // With nothing queued the read times out as -3, after tracing the input report length 65, and
    // the KV5820 record stays as it was.
    EXPECT_EQ(ReadReply(link, DeviceHandle{7}), -3);
    EXPECT_EQ(recorder.Text(), "Capabilities.InputReportByteLength = 65\t \n");
    EXPECT_EQ(link.kv5820, Kv5820State{});

    // Any report counts as read, status reply or not.
    backend.input.push_back({0x01, 0x02, 0x03});
    EXPECT_EQ(ReadReply(link, DeviceHandle{7}), 0);
    // The transport keeps index 0 for the report id and copies the report in from index 1.
    EXPECT_EQ(link.reply[0], 0);  // report id
    EXPECT_EQ(link.reply[1], 0x01);
    EXPECT_EQ(link.kv5820, Kv5820State{});
}

TEST_F(TransportTest, ReadDecodesIntoTheRecords)
{
    backend.input.push_back(Kv5820Reply(2));
    EXPECT_EQ(ReadReply(link, DeviceHandle{7}), 0);
    EXPECT_EQ(link.kv5820.status.overlaysEnable, 2);
}

TEST_F(TransportTest, LongReportsAreCutToTheReplyArea)
{
    // A 1024-byte input report is larger than the reply area, so the read asks for only 255 bytes,
    // the area minus the report id byte; reply[255] then holds report byte 254, one of the '#'
    // padding bytes.
    backend.inputLength = 1024;
    std::vector<std::uint8_t> report = Kv5820Reply(1);
    report.resize(1023, '#');
    backend.input.push_back(report);
    EXPECT_EQ(ReadReply(link, DeviceHandle{7}), 0);
    EXPECT_EQ(backend.lastReadCapacity, 255u);
    EXPECT_EQ(link.reply[255], '#');
}

TEST_F(TransportTest, LeftoverInputIsDroppedBeforeEachWrite)
{
    // WriteReport must drop this stale reply, or the read would decode overlaysEnable 1 instead of
    // 2.
    backend.input.push_back(Kv5820Reply(1));  // came after its exchange gave up
    backend.replyToWrite = Kv5820Reply(2);
    ASSERT_EQ(WriteReport(link, Query(), DeviceHandle{7}, 577), 0);
    ASSERT_EQ(ReadReply(link, DeviceHandle{7}), 0);
    EXPECT_EQ(link.kv5820.status.overlaysEnable, 2);
}

TEST(TransportOnSimulatedBoxes, SilentBoxTimesOutAndLeavesTheRecords)
{
    testing::SimLink sim("kv4410:silent");
    sim.Select(1);
    const DeviceHandle handle = sim.link.table.Entry(1).handle;
    // Set beforehand to show that a timed-out read leaves the KV4410 record alone.
    sim.link.kv4410.status.versionLow = 44;
    ReportFrame frame{};
    BuildKv4410ParameterFrame(frame, 0x50, 0);
    EXPECT_EQ(WriteReport(sim.link, frame, handle, 577), 0);
    EXPECT_EQ(ReadReply(sim.link, handle), -3);
    EXPECT_EQ(sim.link.reply, ReplyArea{});
    EXPECT_EQ(sim.link.kv4410.status.versionLow, 44);
}

TEST(TransportOnSimulatedBoxes, UnpluggedBoxFailsWithoutWaiting)
{
    testing::SimLink sim("kv5820");
    sim.Select(1);
    const DeviceHandle handle = sim.link.table.Entry(1).handle;
    // The box is unplugged after selection, so its handle is still known, yet both calls fail at
    // once with -2 instead of waiting for a timeout.
    sim.backend.Unplug(0);
    ReportFrame frame{};
    BuildKv5820ParameterFrame(frame, 0x80, 0);
    EXPECT_EQ(WriteReport(sim.link, frame, handle, 577), -2);
    EXPECT_EQ(ReadReply(sim.link, handle), -2);
}

}  // namespace
}  // namespace varnel
