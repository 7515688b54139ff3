/*
 * Tests the replay backend, which parses a JSON-lines recording of HID traffic and then serves its
 * enumerate, open, report-length, write and read events back in order. The `Replay` fixture parses
 * a recording and gathers every mismatch message the backend reports into `mismatches`; each test
 * then checks both what the backend returned and which messages were gathered. Further tests check
 * that malformed lines are refused, naming the line. A final round trip records a session through
 * `RecordingBackend` over simulated boxes and then replays the file through a `DeviceLink`.
 */
#include "sim/replay_backend.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "link/device_commands.h"
#include "link/device_discovery.h"
#include "link/device_link.h"
#include "link/hid/recording_backend.h"
#include "sim/sim_spec.h"
#include "sim/simulated_backend.h"

namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Copies the whole file into one string through its stream buffer.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parses each newline-separated line as its own JSON value; `nlohmann::json::parse` throws on any
// line that is not JSON, including a blank one, which ends the test with an exception.
std::vector<nlohmann::json> LinesOf(const std::string& text)
{
    std::vector<nlohmann::json> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class Replay : public ::testing::Test {
protected:
    // A replay of `text`, with what it tells of mismatches kept.
    std::unique_ptr<ReplayBackend> Load(const std::string& text)
    {
        // A parse failure is recorded with its reason through `EXPECT_TRUE`, so the test goes on
        // and reports its later checks too.
        Result<ReplayBackend::Recording> recording = ReplayBackend::ParseRecording(text);
        EXPECT_TRUE(recording.Ok()) << recording.Reason();
        // The callback appends each mismatch message to the fixture's `mismatches`, in the order
        // reported. Because it captures `this`, the backend must not outlive the fixture.
        return std::make_unique<ReplayBackend>(std::move(*recording),
                                               [this](const std::string& message) { mismatches.push_back(message); });
    }

    // On failure this records the reason and returns `DeviceHandle::None`, so the test can
    // continue with a handle that matches nothing.
    static DeviceHandle Open(ReplayBackend& backend, const std::string& path)
    {
        Result<DeviceHandle> handle = backend.Open(path);
        EXPECT_TRUE(handle.Ok()) << handle.Reason();
        return handle ? *handle : DeviceHandle::None;
    }

    // The buffer is sized to 8 bytes for a zero-timeout read and then cut to the reported length,
    // so comparisons see only the bytes received. For example, a recorded read of "aa" leaves the
    // buffer as {0xaa}.
    static HidReadResult Read(ReplayBackend& backend, DeviceHandle handle, Bytes& buffer)
    {
        buffer.assign(8, 0);
        HidReadResult result = backend.Read(handle, buffer, 0ms);
        buffer.resize(result.length);
        return result;
    }

    // Messages reported by the replay of the current test, oldest first.
    std::vector<std::string> mismatches;
};

// One box that was sent 0102030405 and answered aa, then bb.
constexpr const char* kOneExchange =
    R"({"event":"enumerate","interfaces":[{"path":"/dev/hidraw3","port":"1-2:1.0","ids":"2ee4:001a","version":256}]})"
    "\n"
    R"({"event":"open","path":"/dev/hidraw3","handle":1})"
    "\n"
    R"({"event":"report-length","path":"/dev/hidraw3","handle":1,"length":257})"
    "\n"
    R"({"event":"write","path":"/dev/hidraw3","handle":1,"bytes":"0102030405","status":"ok"})"
    "\n"
    R"({"event":"read","path":"/dev/hidraw3","handle":1,"bytes":"aa","status":"ok"})"
    "\n"
    R"({"event":"read","path":"/dev/hidraw3","handle":1,"bytes":"bb","status":"ok"})"
    "\n";

// The enumerate event's "ids" of "2ee4:001a" must split into vendor 0x2ee4 and product 0x001a, and
// "port" must become `portPath`.
TEST_F(Replay, ServesTheRecordedBoxAndItsRepliesInOrder)
{
    std::unique_ptr<ReplayBackend> backend = Load(kOneExchange);
    const std::optional<std::vector<HidInterface>> interfaces = backend->Enumerate();
    ASSERT_TRUE(interfaces && interfaces->size() == 1);
    EXPECT_EQ(interfaces->front().path, "/dev/hidraw3");
    EXPECT_EQ(interfaces->front().portPath, "1-2:1.0");
    EXPECT_EQ(interfaces->front().vendorId, 0x2ee4);
    EXPECT_EQ(interfaces->front().productId, 0x001a);
    EXPECT_EQ(interfaces->front().versionNumber, 256);

    const DeviceHandle handle = Open(*backend, "/dev/hidraw3");
    // The 257 comes from the recording's report-length event for this handle.
    EXPECT_EQ(backend->InputReportLength(handle), 257u);
    Bytes reply;
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::TimedOut);  // nothing before the write
    // A write equal to the recorded bytes succeeds and makes the two recorded reads that follow it
    // available.
    EXPECT_EQ(backend->Write(handle, Bytes{1, 2, 3, 4, 5}, 500ms), HidStatus::Ok);
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::Ok);
    EXPECT_EQ(reply, Bytes{0xaa});
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::Ok);
    EXPECT_EQ(reply, Bytes{0xbb});
    // Once the recorded reads are used up, a further read times out rather than failing.
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::TimedOut);
    EXPECT_TRUE(mismatches.empty());
    // A path with no open event in the recording cannot be opened.
    EXPECT_FALSE(backend->Open("/dev/hidraw9").Ok());
}

// Each case loads a fresh replay and sends its reports. The last write must return `NoDevice`, and
// exactly one message must name the first report, counted from 1, and the first zero-based byte
// that differs.
TEST_F(Replay, AReportUnlikeTheRecordingFailsNamingTheFirstDifferingByte)
{
    struct Case {
        std::vector<Bytes> sent;
        std::string message;
    };
    // For the short report, byte 2 is where the two bytes sent end; for the long one, byte 5 is
    // the first past the five recorded. In the last case the first write matches, so the message
    // names report 2.
    const std::vector<Case> cases{
        {{{1, 2, 0xff, 4, 5}},
         "replay of /dev/hidraw3: report 1 differs from the recording at byte 2 (sent 0xff, recorded 0x03)"},
        {{{1, 2}}, "replay of /dev/hidraw3: report 1 differs from the recording at byte 2 (2 bytes sent, 5 recorded)"},
        {{{1, 2, 3, 4, 5, 6}},
         "replay of /dev/hidraw3: report 1 differs from the recording at byte 5 (6 bytes sent, 5 recorded)"},
        {{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, "replay of /dev/hidraw3: report 2 was not in the recording"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        // The fixture's list is shared by every case, so it is emptied before each one.
        mismatches.clear();
        std::unique_ptr<ReplayBackend> backend = Load(kOneExchange);
        const DeviceHandle handle = Open(*backend, "/dev/hidraw3");
        HidStatus last = HidStatus::Ok;
        for (const Bytes& report : test.sent) {
            last = backend->Write(handle, report, 500ms);
        }
        // Only the last status is checked: in the two-write case the first write matches the
        // recording and returns Ok.
        EXPECT_EQ(last, HidStatus::NoDevice);
        EXPECT_EQ(mismatches, std::vector<std::string>{test.message});
        // From then on the box is gone, whatever is sent.
        Bytes reply;
        EXPECT_EQ(backend->Write(handle, Bytes{1, 2, 3, 4, 5}, 500ms), HidStatus::NoDevice);
        // Only the one-write cases check a read, because in the two-write case the first write did
        // match the recording.
        if (test.sent.size() == 1) {
            EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::NoDevice);
        }
    }
}

// Replays failures as recorded: a null interface list, an open refused with a reason, a write that
// timed out, and a read whose status is "no device" with empty bytes.
TEST_F(Replay, ReplaysFailedOpensTimedOutWritesAndAGoneDevice)
{
    std::unique_ptr<ReplayBackend> backend =
        Load(R"({"event":"enumerate","interfaces":null})"
             "\n"
             R"({"event":"enumerate","interfaces":[]})"
             "\n"
             R"({"event":"open","path":"/dev/hidraw1","error":"Permission denied"})"
             "\n"
             R"({"event":"open","path":"/dev/hidraw1","handle":4})"
             "\n"
             R"({"event":"write","path":"/dev/hidraw1","handle":4,"bytes":"01","status":"timed out"})"
             "\n"
             R"({"event":"write","path":"/dev/hidraw1","handle":4,"bytes":"02","status":"ok"})"
             "\n"
             R"({"event":"read","path":"/dev/hidraw1","handle":4,"bytes":"cc","status":"ok"})"
             "\n"
             R"({"event":"read","path":"/dev/hidraw1","handle":4,"bytes":"","status":"no device"})"
             "\n");
    // An "interfaces" value of null becomes no list at all, as opposed to an empty one.
    EXPECT_FALSE(backend->Enumerate().has_value());
    // The second call takes the recorded empty list and the third gets that same list again.
    for (int call = 0; call < 2; ++call) {  // the last list, then again
        const std::optional<std::vector<HidInterface>> interfaces = backend->Enumerate();
        ASSERT_TRUE(interfaces.has_value());
        EXPECT_TRUE(interfaces->empty());
    }

    const Result<DeviceHandle> refused = backend->Open("/dev/hidraw1");
    ASSERT_FALSE(refused.Ok());
    // The recorded "error" text is returned as the failure reason.
    EXPECT_EQ(refused.Reason(), "Permission denied");
    const DeviceHandle handle = Open(*backend, "/dev/hidraw1");
    // No report-length event was recorded for handle 4, so the length is unknown.
    EXPECT_EQ(backend->InputReportLength(handle), std::nullopt);
    EXPECT_EQ(backend->Write(handle, Bytes{1}, 500ms), HidStatus::TimedOut);
    EXPECT_EQ(backend->Write(handle, Bytes{2}, 500ms), HidStatus::Ok);
    Bytes reply;
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::Ok);
    EXPECT_EQ(reply, Bytes{0xcc});
    EXPECT_EQ(Read(*backend, handle, reply).status, HidStatus::NoDevice);
    EXPECT_TRUE(mismatches.empty());
}

TEST(ReplayRecording, RefusesWhatIsNotARecordingNamingTheLine)
{
    const std::string good = R"({"event":"start","program":"varnelctl","version":"1"})";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not json", "line 3 is not a line of a recording: "},
        {"[1, 2]", "line 3 is not a line of a recording: not a JSON object"},
        {R"({"event":"dance","path":"/dev/hidraw1"})", "unknown event \"dance\""},
        {R"({"event":"write","path":"/dev/hidraw1","bytes":"0g","status":"ok"})", "\"bytes\" is not hex"},
        {R"({"event":"write","path":"/dev/hidraw1","bytes":"012","status":"ok"})", "\"bytes\" is not hex"},
        {R"({"event":"write","path":"/dev/hidraw1","bytes":"01","status":"lost"})", "unknown status \"lost\""},
        {R"({"event":"write","bytes":"01","status":"ok"})", "line 3 is not a line of a recording: "},
        {R"({"event":"enumerate","interfaces":[{"path":"a","port":"","ids":"2ee4-001a","version":1}]})",
         "\"ids\" is not vendor:product in hex"},
        {R"({"event":"enumerate","interfaces":[{"path":"a","port":"","ids":"2ee4:001a","version":70000}]})",
         "\"version\" is not a number from 0 to 65535"},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        const Result<ReplayBackend::Recording> recording = ReplayBackend::ParseRecording(good + "\n\n" + line + "\n");
        ASSERT_FALSE(recording.Ok());
        // Matched as a substring, because some messages carry parser detail after the named
        // prefix.
        EXPECT_NE(recording.Reason().find(reason), std::string::npos) << recording.Reason();
    }
    // Loading a missing file fails with a reason that joins the path with the system's error text.
    const Result<std::unique_ptr<ReplayBackend>> missing = ReplayBackend::Load("/nonexistent/session.jsonl", {});
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Reason(), "cannot read the recording /nonexistent/session.jsonl: No such file or directory");
}

// A status query recorded over simulated boxes, then replayed: the link sees
// the same box and the same answer; a silent box's timed-out reads are left
// out of the recording.
TEST(Recording, WritesWhatCrossesTheBackendAndReplaysAsTheBox)
{
    // The file is written under the test framework's temporary directory and removed at the end of
    // the test.
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "recording_test.jsonl").string();
    {
        // The inner scope destroys the recording backend and the link before the file is read
        // back. The spec gives two simulated boxes, the second one silent.
        Result<std::unique_ptr<RecordingBackend>> recording = RecordingBackend::Create(
            path, std::make_unique<SimulatedBackend>(sim::ParseSimSpec("kv4410:name=Studio A,kv5820:silent")), "test");
        ASSERT_TRUE(recording.Ok()) << recording.Reason();
        DeviceLink link(**recording, Trace::Silent());
        // Both boxes are found and are then picked as 1 and 2.
        ASSERT_EQ(ScanDevices(link), 2);
        ASSERT_EQ(OpenSelectedDevice(link, 1), kOpenEnumerated);
        EXPECT_EQ(QueryKv4410Status(link), ExchangeResult::Answered);
        ASSERT_EQ(OpenSelectedDevice(link, 2), kOpenEnumerated);
        EXPECT_EQ(QueryKv5820Status(link), ExchangeResult::NoReply);
    }
    const std::vector<nlohmann::json> lines = LinesOf(ReadAll(path));
    // At least the start line, the enumeration and some traffic must be present.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[0]["program"], "test");
    double previous = 0;
    std::map<std::string, int> events;
    for (const nlohmann::json& line : lines) {
        // Timestamps must never go backwards from one line to the next, starting from zero or
        // more.
        EXPECT_GE(line["t_ms"].get<double>(), previous);
        previous = line["t_ms"].get<double>();
        ++events[line["event"].get<std::string>()];
        // Each write and read line names its box's ids: a path containing "pid_001a" belongs to
        // 2ee4:001a, and any other path to 2ee4:001b.
        if (line["event"] == "write" || line["event"] == "read") {
            EXPECT_EQ(line["ids"], line["path"].get<std::string>().find("pid_001a") != std::string::npos ? "2ee4:001a"
                                                                                                         : "2ee4:001b");
        }
    }
    EXPECT_EQ(events["write"], 2);  // one query to each box
    EXPECT_EQ(events["read"], 1);   // the silent box's wait is left out
    // The enumerate line lists both boxes, the silent one included.
    EXPECT_EQ(lines[1]["interfaces"].size(), 2u);

    // The same file is replayed with an empty second argument. The recorded kv4410 answer must
    // again fill the link's custom name with "Studio A".
    Result<std::unique_ptr<ReplayBackend>> replay = ReplayBackend::Load(path, {});
    ASSERT_TRUE(replay.Ok()) << replay.Reason();
    DeviceLink link(**replay, Trace::Silent());
    ASSERT_EQ(ScanDevices(link), 2);
    ASSERT_EQ(OpenSelectedDevice(link, 1), kOpenEnumerated);
    EXPECT_EQ(QueryKv4410Status(link), ExchangeResult::Answered);
    EXPECT_EQ(link.kv4410.customName, u"Studio A");
    // The file is removed only if every earlier `ASSERT` passed.
    std::filesystem::remove(path);
}

// Creating a recording in a directory that does not exist fails, naming the path and the system
// error, even over a backend with no boxes.
TEST(Recording, RefusesAFileItCannotWrite)
{
    const Result<std::unique_ptr<RecordingBackend>> recording = RecordingBackend::Create(
        "/nonexistent/session.jsonl", std::make_unique<SimulatedBackend>(std::vector<sim::SimBoxConfig>()), "test");
    ASSERT_FALSE(recording.Ok());
    EXPECT_EQ(recording.Reason(), "cannot write the recording /nonexistent/session.jsonl: No such file or directory");
}

}  // namespace
}  // namespace varnel
