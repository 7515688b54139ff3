/*
 * Checks the link commands for the two box families against a simulated box. Each test builds a
 * `SimLink` from a spec string, selects box 1, and calls one command. It then checks three things:
 * the frames the box received, the status, pending and name that the link kept, the
 * `ExchangeResult`, and the trace text. `Select` must come before any command, because without an
 * opened handle nothing is sent. Whether `pending` follows `status` after a query depends on
 * `manualApply`.
 */
#include "link/device_commands.h"

#include <gtest/gtest.h>

#include "support/sim_link.h"

namespace varnel {
namespace {

using namespace varnel::testing;

// Copies `count` bytes of a received frame starting at `from`; `from + count` must not pass the
// frame's end, and every use here stays within the first 30 bytes.
std::vector<std::uint8_t> Bytes(const std::vector<std::uint8_t>& frame, std::size_t from, std::size_t count)
{
    return {frame.begin() + static_cast<std::ptrdiff_t>(from),
            frame.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The spec sets firmware 12.44, input 23 and a name, so the reply's fields can be traced back to
// it; in the default automatic mode the query also copies status into pending.
TEST(Kv4410Commands, StatusQueryExchangeAndTrace)
{
    SimLink sim("kv4410:fw=12.44:input=23:name=Studio A");
    sim.Select(1);
    EXPECT_EQ(QueryKv4410Status(sim.link), ExchangeResult::Answered);
    ASSERT_EQ(sim.Received().size(), 1u);
    EXPECT_EQ(sim.Received()[0], Kv4410Parameter(0x50, 0));
    EXPECT_EQ(sim.link.kv4410.status.versionLow, 44);
    EXPECT_EQ(sim.link.kv4410.status.inputFormat, 23);
    EXPECT_EQ(sim.link.kv4410.customName, u"Studio A");
    EXPECT_EQ(sim.link.kv4410.pending, sim.link.kv4410.status);
    // The status line prints its numbers in hex: 12 as c, 44 as 2c, 23 as 17; "char len is 8" is
    // the length of "Studio A".
    EXPECT_EQ(sim.TraceText(),
              "get index = 0 \n"
              "send ret = 0 \n"
              "Capabilities.InputReportByteLength = 256\t \n"
              "recv data a5 6c \n"
              "the cmd is 0x50\n"
              "4410 c 2c 17 0 0 0 0 0 0 0 0 \n"
              "1\n"
              "char len is 8 \n"
              "recv ret = 0 \n");
}

// With manualApply set, a query refreshes status only, so settings staged in pending before the
// query survive it.
TEST(Kv4410Commands, QueryInManualApplyKeepsPending)
{
    SimLink sim("kv4410");
    sim.Select(1);
    sim.link.kv4410.manualApply = 1;
    sim.link.kv4410.pending.overlayAudioEmbedding = 1;
    sim.link.kv4410.pending.outputFormat = 9;
    const Kv4410Settings pendingBefore = sim.link.kv4410.pending;
    static_cast<void>(QueryKv4410Status(sim.link));
    EXPECT_EQ(sim.link.kv4410.pending, pendingBefore);
    EXPECT_EQ(sim.link.kv4410.status.versionLow, 44);
}

// Overlay flags and reserved bytes set on the link beforehand are zeroed by the query, and
// pending, copied from status, comes out equally clean.
TEST(Kv4410Commands, QueryClearsTheOverlayFlagsTheBoxNeverReports)
{
    SimLink sim("kv4410");
    sim.Select(1);
    sim.link.kv4410.status.overlayHdmiColorSpace = 1;
    sim.link.kv4410.status.reserved[2] = 9;
    static_cast<void>(QueryKv4410Status(sim.link));
    EXPECT_EQ(sim.link.kv4410.status.overlayHdmiColorSpace, 0);
    EXPECT_EQ(sim.link.kv4410.status.reserved[2], 0);
    EXPECT_EQ(sim.link.kv4410.pending, sim.link.kv4410.status);
}

// A silent box leaves no trace of the earlier values: status and pending reset to zero and the
// name empties, even though the link held version 44 and "old".
TEST(Kv4410Commands, UnansweredQueryLeavesZerosAndNoName)
{
    SimLink sim("kv4410:silent:name=Studio A");
    sim.Select(1);
    sim.link.kv4410.status.versionLow = 44;
    sim.link.kv4410.customName = u"old";
    EXPECT_EQ(QueryKv4410Status(sim.link), ExchangeResult::NoReply);
    EXPECT_EQ(sim.link.kv4410.status, Kv4410Settings{});
    EXPECT_EQ(sim.link.kv4410.pending, Kv4410Settings{});
    EXPECT_EQ(sim.link.kv4410.customName, u"");
    EXPECT_NE(sim.TraceText().find("recv ret = -3 \n"), std::string::npos);
}

// Both calls send Kv4410Parameter(0x58, 37), and only the first one traces its index; the reply
// then sets verticalMargin.
TEST(Kv4410Commands, ParameterAndVerticalMarginSendTheSameFrame)
{
    SimLink sim("kv4410");
    sim.Select(1);
    static_cast<void>(SetKv4410Parameter(sim.link, 37, 0x58));
    const std::string withIndex = sim.TraceText();
    // Clearing the recorder empties the trace but keeps the received frames, which is why two
    // frames are counted below.
    sim.recorder.Clear();
    static_cast<void>(SetKv4410VerticalMargin(sim.link, 37));
    ASSERT_EQ(sim.Received().size(), 2u);
    EXPECT_EQ(sim.Received()[0], Kv4410Parameter(0x58, 37));
    EXPECT_EQ(sim.Received()[1], sim.Received()[0]);
    EXPECT_EQ(withIndex, "get index = 37 \n" + sim.TraceText());
    EXPECT_EQ(sim.link.kv4410.status.verticalMargin, 37);  // from the box's reply
}

// 200 is traced as a signed byte: 200 - 256 = -56; rfind at 0 checks that the trace starts with
// that line.
TEST(Kv4410Commands, IndexTraceShowsTheValueAsASignedByte)
{
    SimLink sim("kv4410");
    sim.Select(1);
    static_cast<void>(SetKv4410Parameter(sim.link, 200, 0x59));
    EXPECT_EQ(sim.TraceText().rfind("get index = -56 \n", 0), 0u);
}

// The name frame starts at byte 17 with 0x5A and a length byte that counts the zero: 8 characters
// plus 1 gives 0x09. The trace starts with the first four name bytes in hex, 53 74 75 64 ("Stud").
TEST(Kv4410Commands, NameGoesOutInLatin1WithItsZero)
{
    SimLink sim("kv4410");
    sim.Select(1);
    sim.link.kv4410.customName = u"Studio A";
    static_cast<void>(SendKv4410Name(sim.link));
    ASSERT_EQ(sim.Received().size(), 1u);
    const std::vector<std::uint8_t>& frame = sim.Received()[0];
    EXPECT_EQ(Bytes(frame, 17, 11), (std::vector<std::uint8_t>{0x5A, 0x09, 'S', 't', 'u', 'd', 'i', 'o', ' ', 'A', 0}));
    EXPECT_EQ(frame[28], 0);
    EXPECT_EQ(sim.TraceText().rfind(" 53 74 75 64  \n", 0), 0u);
    EXPECT_EQ(sim.backend.Box(0).Name(), "Studio A");

    // é fits Latin-1 as 0xE9. 日 and the emoji each become one '?', even though the emoji takes two
    // UTF-16 units. That makes 7 characters plus the zero, which gives 0x08.
    sim.link.kv4410.customName = u"Caf\u00E9 \u65E5\U0001F600";
    static_cast<void>(SendKv4410Name(sim.link));
    EXPECT_EQ(Bytes(sim.Received()[1], 17, 10),
              (std::vector<std::uint8_t>{0x5A, 0x08, 'C', 'a', 'f', 0xE9, ' ', '?', '?', 0}));
}

// 300 characters are cut to 127, so the length byte is 128. The name runs from byte 19 to byte
// 145, and the zero follows at byte 146.
TEST(Kv4410Commands, LongNamesAreCutTo127Bytes)
{
    SimLink sim("kv4410");
    sim.Select(1);
    sim.link.kv4410.customName = std::u16string(300, u'n');
    static_cast<void>(SendKv4410Name(sim.link));
    const std::vector<std::uint8_t>& frame = sim.Received()[0];
    EXPECT_EQ(frame[18], 128);
    EXPECT_EQ(frame[19 + 126], 'n');
    EXPECT_EQ(frame[19 + 127], 0);
    EXPECT_EQ(frame[19 + 128], 0);
}

// The apply frame holds 0x5B, a count of 8, and eight settings in order. Output format 2 goes out
// as 0x81 because versionLow 44 reaches the Kv4410 threshold, and overlayInputFormat is left out.
TEST(Kv4410Commands, ApplyTakesTheBlockOfTheModeAndTheFirmwareFromStatus)
{
    SimLink sim("kv4410");
    sim.Select(1);
    Kv4410State& state = sim.link.kv4410;
    state.status.versionLow = 44;
    state.status.outputFormat = 2;
    state.status.audioDeEmbedding = 7;
    state.status.audioEmbedding = 3;
    state.status.hdmiOutputType = 1;
    state.status.cvbsOutputType = 1;
    state.status.overlaysEnable = 2;
    state.status.verticalMargin = 10;
    state.status.horizontalMargin = 90;
    state.status.overlayInputFormat = 1;  // not part of the set
    static_cast<void>(ApplyKv4410Settings(sim.link));
    EXPECT_EQ(Bytes(sim.Received()[0], 17, 11), (std::vector<std::uint8_t>{0x5B, 8, 0x81, 7, 3, 1, 1, 2, 10, 90, 0}));

    // In manual mode the values come from pending, but the format is still encoded with
    // status.versionLow. So pending.versionLow 0 still yields 0x81, and byte 27 stays zero after
    // the eight values.
    state.manualApply = 1;
    state.status.versionLow = 44;
    state.status.outputFormat = 0;
    state.pending = Kv4410Settings{};
    state.pending.versionLow = 0;  // the firmware byte still comes from status
    state.pending.outputFormat = 2;
    state.pending.horizontalMargin = 5;
    static_cast<void>(ApplyKv4410Settings(sim.link));
    EXPECT_EQ(Bytes(sim.Received()[1], 17, 10), (std::vector<std::uint8_t>{0x5B, 8, 0x81, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(sim.Received()[1][18 + 9], 0);
}

// Query, set and name each send one frame. The 0x88 reply is what sets mirrorImage to 3, and the
// name reaches the backend's box.
TEST(Kv5820Commands, EveryCommandSendsItsFrame)
{
    SimLink sim("kv5820:name=Tape1");
    sim.Select(1);
    EXPECT_EQ(QueryKv5820Status(sim.link), ExchangeResult::Answered);
    EXPECT_EQ(SetKv5820Parameter(sim.link, 3, 0x88), ExchangeResult::Answered);
    sim.link.kv5820.customName = u"Tape2";
    static_cast<void>(SendKv5820Name(sim.link));
    ASSERT_EQ(sim.Received().size(), 3u);
    EXPECT_EQ(sim.Received()[0], Kv5820Parameter(0x80, 0));
    EXPECT_EQ(sim.Received()[1], Kv5820Parameter(0x88, 3));
    EXPECT_EQ(Bytes(sim.Received()[2], 17, 11),
              (std::vector<std::uint8_t>{0x8A, 0xF9, 10, 0x09, 0x8A, 'T', 'a', 'p', 'e', '2', 0}));
    EXPECT_EQ(sim.link.kv5820.status.mirrorImage, 3);
    EXPECT_EQ(sim.link.kv5820.customName, u"Tape2");
    EXPECT_EQ(sim.backend.Box(0).Name(), "Tape2");
    // No trace of the name's first bytes for this family.
    EXPECT_EQ(sim.TraceText().find("  \n"), std::string::npos);
}

// The first three status values are not sent. The fourth, 2, goes out as 0x81 because the second
// value, 17, reaches the Kv5820 threshold, and the last seven follow as given.
TEST(Kv5820Commands, ApplyCarriesSourceToFreezeButNeverVersionOrInput)
{
    SimLink sim("kv5820");
    sim.Select(1);
    Kv5820State& state = sim.link.kv5820;
    state.status = Kv5820Settings{10, 17, 61, 2, 1, 2, 1, 10, 20, 3, 1};
    static_cast<void>(ApplyKv5820Settings(sim.link));
    EXPECT_EQ(Bytes(sim.Received()[0], 17, 14),
              (std::vector<std::uint8_t>{0x8A, 0xF9, 0x0C, 0x09, 0x8B, 0x81, 1, 2, 1, 10, 20, 3, 1, 0}));

    // Manual mode sends pending's values, so none of the 99s appear. status.versionLow 16 is below
    // the threshold, so 19 goes out untranslated where 17 would have made it 0x8C.
    state.manualApply = 1;
    state.status.versionLow = 16;
    state.pending = Kv5820Settings{99, 99, 99, 19, 0, 0, 0, 0, 0, 0, 1};
    static_cast<void>(ApplyKv5820Settings(sim.link));
    EXPECT_EQ(Bytes(sim.Received()[1], 22, 8), (std::vector<std::uint8_t>{19, 0, 0, 0, 0, 0, 0, 1}));
}

// In automatic mode pending copies status after a query. In manual mode the staged screenFreeze
// survives while status still updates to firmware 16.
TEST(Kv5820Commands, QueryFollowsTheApplyMode)
{
    SimLink sim("kv5820:fw=10.16");
    sim.Select(1);
    static_cast<void>(QueryKv5820Status(sim.link));
    EXPECT_EQ(sim.link.kv5820.pending, sim.link.kv5820.status);
    sim.link.kv5820.manualApply = 1;
    sim.link.kv5820.pending.screenFreeze = 1;
    static_cast<void>(QueryKv5820Status(sim.link));
    EXPECT_EQ(sim.link.kv5820.pending.screenFreeze, 1);
    EXPECT_EQ(sim.link.kv5820.status.versionLow, 16);
}

// Scanning opens no handle, so box 2 has none. The name command traces its four zero bytes before
// it finds the handle missing, and neither box receives anything.
TEST(Commands, WithoutAHandleNothingIsSent)
{
    SimLink sim("kv4410,kv5820");
    static_cast<void>(ScanDevices(sim.link));
    sim.link.table.selectedIndex = 2;  // never opened
    sim.recorder.Clear();
    EXPECT_EQ(ApplyKv5820Settings(sim.link), ExchangeResult::NoHandle);
    EXPECT_EQ(SendKv4410Name(sim.link), ExchangeResult::NoHandle);
    EXPECT_EQ(sim.TraceText(), "the handle is null\n 0 0 0 0  \nthe handle is null\n");
    EXPECT_TRUE(sim.Received(0).empty());
    EXPECT_TRUE(sim.Received(1).empty());
}

// Once the box is unplugged, the write fails with send ret -2 and no receive is attempted.
TEST(Commands, UnpluggedDuringUseFailsTheWrite)
{
    SimLink sim("kv5820");
    sim.Select(1);
    sim.backend.Unplug(0);
    EXPECT_EQ(QueryKv5820Status(sim.link), ExchangeResult::DeviceGone);
    EXPECT_NE(sim.TraceText().find("send ret = -2 \n"), std::string::npos);
    EXPECT_EQ(sim.TraceText().find("recv ret"), std::string::npos);
}

// The Kv4410 reply is taken into kv4410 status and reported as OtherReply, while kv5820 status
// stays zero.
TEST(Commands, ABoxOfTheOtherFamilyAnswersWithItsOwnReply)
{
    SimLink sim("kv4410");
    sim.Select(1);
    EXPECT_EQ(QueryKv5820Status(sim.link), ExchangeResult::OtherReply);
    EXPECT_EQ(sim.link.kv5820.status, Kv5820Settings{});
    EXPECT_EQ(sim.link.kv4410.status.versionLow, 44);
}

// A box answers every write with its status: a write that status does not
// show was ignored; what the status cannot show stays Answered.
TEST(Commands, WritesTheReplyDoesNotShowEndAsIgnored)
{
    // The boxes in this spec leave their status unchanged on writes. A write counts as Ignored
    // only when the status would have shown it; writing 0 where the status is already 0 cannot be
    // told apart, so it stays Answered.
    SimLink off("kv4410:pc=off,kv5820:pc=off");
    off.Select(1);
    EXPECT_EQ(SetKv4410Parameter(off.link, 0x81, 0x51), ExchangeResult::Ignored);
    EXPECT_EQ(SetKv4410VerticalMargin(off.link, 37), ExchangeResult::Ignored);
    off.link.kv4410.status.overlaysEnable = 2;
    EXPECT_EQ(ApplyKv4410Settings(off.link), ExchangeResult::Ignored);
    EXPECT_EQ(SetKv4410Parameter(off.link, 1, 0x57), ExchangeResult::Answered);  // a custom slot shows nowhere
    EXPECT_EQ(SetKv4410Parameter(off.link, 0, 0x51), ExchangeResult::Answered);  // already so
    // Rescans and opens box 2, the Kv5820, so the same link now talks to that box.
    static_cast<void>(ScanDevices(off.link));
    static_cast<void>(OpenSelectedDevice(off.link, 2));
    EXPECT_EQ(SetKv5820Parameter(off.link, 3, 0x88), ExchangeResult::Ignored);
    off.link.kv5820.status.screenFreeze = 1;
    EXPECT_EQ(ApplyKv5820Settings(off.link), ExchangeResult::Ignored);

    // A box without pc=off shows both writes in its reply, so they are Answered.
    SimLink on("kv5820");
    on.Select(1);
    on.link.kv5820.status.screenFreeze = 1;
    EXPECT_EQ(ApplyKv5820Settings(on.link), ExchangeResult::Answered);
    EXPECT_EQ(SetKv5820Parameter(on.link, 20, 0x85), ExchangeResult::Answered);
}

// NameAsSent keeps at most 127 characters, turns a character outside Latin-1 into '?', and ends
// the name at an embedded zero.
TEST(NameAsSent, IsWhatANameCommandCarries)
{
    EXPECT_EQ(NameAsSent(u"Studio A"), u"Studio A");
    EXPECT_EQ(NameAsSent(std::u16string(200, u'x')), std::u16string(127, u'x'));
    EXPECT_EQ(NameAsSent(u"A\u65E5"), u"A?");
    EXPECT_EQ(NameAsSent(std::u16string(u"ab\0cd", 5)), u"ab");
}

}  // namespace
}  // namespace varnel
