/*
 * Runs DecodeStatusReply on hand-built reply areas and checks which family record it fills and
 * what it traces. A reply counts as status only when 0xA5 0x6C sit at 1 and 2 and the command at
 * 18 is 0x50 (KV4410) or 0x80 (KV5820). Its eleven status bytes follow from 19, and a custom name
 * may follow a '#' at 30. The tests cover the firmware-dependent mapping of the output format
 * code, replies that must change nothing, and how the name is bounded and converted.
 */
#include "link/status_reply.h"

#include <string>

#include <gtest/gtest.h>

namespace varnel {
namespace {

ReplyArea MakeReply(std::uint8_t code, const std::array<std::uint8_t, 11>& statusBytes)
{
    // Index 0 stays zero, the place of the report id.
    ReplyArea reply{};
    reply[1] = 0xA5;
    reply[2] = 0x6C;
    reply[18] = code;
    std::copy(statusBytes.begin(), statusBytes.end(), reply.begin() + 19);
    return reply;
}

// '#' at 30, then `text` from 31 (the caller adds a closing '#' if wanted).
void PutName(ReplyArea& reply, const std::string& text)
{
    reply[30] = '#';
    std::copy(text.begin(), text.end(), reply.begin() + 31);
}

class StatusReplyTest : public ::testing::Test {
protected:
    // Both family records are passed every time, so each test can check that the other family is
    // untouched.
    void Decode(const ReplyArea& reply) { DecodeStatusReply(reply, kv4410, kv5820, recorder.MakeTrace()); }

    Kv4410State kv4410;
    Kv5820State kv5820;
    TraceRecorder recorder;
};

TEST_F(StatusReplyTest, Kv4410ReplyFillsTheStatusBlockAndTraces)
{
    // This field is not among the status bytes, so the decoder must leave it as set.
    kv4410.status.overlayInputFormat = 1;  // never reported, so left alone
    ReplyArea reply = MakeReply(0x50, {12, 44, 23, 0x81, 5, 2, 1, 1, 2, 37, 100});
    PutName(reply, "Studio A#");
    Decode(reply);

    Kv4410Settings expected{};
    expected.versionHigh = 12;
    expected.versionLow = 44;
    expected.inputFormat = 23;
    expected.outputFormat = 2;
    expected.audioDeEmbedding = 5;
    expected.audioEmbedding = 2;
    expected.hdmiOutputType = 1;
    expected.cvbsOutputType = 1;
    expected.overlaysEnable = 2;
    expected.verticalMargin = 37;
    expected.horizontalMargin = 100;
    expected.overlayInputFormat = 1;
    EXPECT_EQ(kv4410.status, expected);
    // A status reply fills only status; pending stays at its defaults.
    EXPECT_EQ(kv4410.pending, Kv4410Settings{});
    EXPECT_EQ(kv4410.customName, u"Studio A");
    EXPECT_EQ(kv5820, Kv5820State{});
    // The status bytes are traced in hex: 12 is c, 44 is 2c, 37 is 25 and 100 is 64.
    EXPECT_EQ(recorder.Text(),
              "recv data a5 6c \n"
              "the cmd is 0x50\n"
              "4410 c 2c 17 81 5 2 1 1 2 25 64 \n"
              "1\n"
              "char len is 8 \n");
}

TEST_F(StatusReplyTest, Kv5820ReplyTakesOutputBeforeInputAndTraces)
{
    // For KV5820 the third status byte is the output format code and the fourth the input format,
    // the reverse of the KV4410 order.
    ReplyArea reply = MakeReply(0x80, {10, 17, 0x8C, 61, 1, 2, 1, 10, 20, 3, 1});
    PutName(reply, "Tape1#");
    Decode(reply);

    Kv5820Settings expected{};
    expected.versionHigh = 10;
    expected.versionLow = 17;
    // Code 0x8C on firmware versionLow 17 maps to 19.
    expected.outputFormat = 19;
    expected.inputFormat = 61;
    expected.outputSource = 1;
    expected.audioSource = 2;
    expected.overlaysEnable = 1;
    expected.verticalMargin = 10;
    expected.horizontalMargin = 20;
    expected.mirrorImage = 3;
    expected.screenFreeze = 1;
    EXPECT_EQ(kv5820.status, expected);
    EXPECT_EQ(kv5820.customName, u"Tape1");
    EXPECT_EQ(kv4410, Kv4410State{});
    EXPECT_EQ(recorder.Text(),
              "recv data a5 6c \n"
              "the cmd is 0x80\n"
              "5820 a 11 8c 3d 1 2 1 a 14 3 1 \n"
              "1\n"
              "char len is 5 \n");
}

TEST_F(StatusReplyTest, OutputFormatFollowsTheFirmwareThresholds)
{
    struct Case {
        std::uint8_t code;
        std::uint8_t versionLow;
        std::uint8_t before;
        std::uint8_t after;
    };
    // KV4410: 0x81 maps to 2 from versionLow 44 but stays raw at 43; 0x8E leaves the field at its
    // previous value, 0 or 9.
    for (const Case& c : {Case{0x81, 43, 0, 0x81}, Case{0x81, 44, 0, 2}, Case{0x8E, 44, 0, 0}, Case{0x8E, 44, 9, 9}}) {
        kv4410.status.outputFormat = c.before;
        Decode(MakeReply(0x50, {10, c.versionLow, 0, c.code, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(kv4410.status.outputFormat, c.after) << "code " << int(c.code) << " versionLow " << int(c.versionLow);
    }
    // KV5820: 0x8C becomes 19 from versionLow 17 but stays raw at 16, 0x00 maps to 0, and 0x42
    // leaves the previous 7; the input byte 0x33 comes through unchanged in each case.
    for (const Case& c : {Case{0x8C, 17, 0, 19}, Case{0x8C, 16, 0, 0x8C}, Case{0x00, 17, 7, 0}, Case{0x42, 17, 7, 7}}) {
        kv5820.status.outputFormat = c.before;
        Decode(MakeReply(0x80, {10, c.versionLow, c.code, 0x33, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(kv5820.status.outputFormat, c.after) << "code " << int(c.code) << " versionLow " << int(c.versionLow);
        EXPECT_EQ(kv5820.status.inputFormat, 0x33);
    }
}

TEST_F(StatusReplyTest, RepliesThatAreNotStatusChangeNothing)
{
    kv4410.customName = u"keep";
    kv4410.status.versionLow = 44;
    kv5820.customName = u"keep";
    const Kv4410State kv4410Before = kv4410;
    const Kv5820State kv5820Before = kv5820;

    ReplyArea badHeader = MakeReply(0x50, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // A wrong second header byte stops decoding right after the header is traced.
    badHeader[2] = 0x6D;
    Decode(badHeader);
    EXPECT_EQ(recorder.Text(), "recv data a5 6d \n");

    recorder.Clear();
    // A valid header with command 0x51 stops right after the command is traced.
    Decode(MakeReply(0x51, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(recorder.Text(), "recv data a5 6c \nthe cmd is 0x51\n");

    // An all-zero area fails the header check as well.
    Decode(ReplyArea{});
    EXPECT_EQ(kv4410, kv4410Before);
    EXPECT_EQ(kv5820, kv5820Before);
}

TEST_F(StatusReplyTest, EmptyNameBetweenMarks)
{
    kv4410.customName = u"old";
    kv5820.customName = u"old";
    ReplyArea reply = MakeReply(0x50, {});
    // '#' at 30 and 31 closes the name at once; the empty name replaces "old" rather than being
    // skipped.
    PutName(reply, "#");
    Decode(reply);
    EXPECT_EQ(kv4410.customName, u"");
    EXPECT_NE(recorder.Text().find("char len is 0 \n"), std::string::npos);

    reply[18] = 0x80;
    Decode(reply);
    EXPECT_EQ(kv5820.customName, u"");
}

TEST_F(StatusReplyTest, RepeatedKv4410RepliesDoNotPileTheNameUp)
{
    ReplyArea reply = MakeReply(0x50, {});
    PutName(reply, "Studio A#");
    Decode(reply);
    // Decoding the same reply twice must replace the name, not append to it.
    Decode(reply);
    EXPECT_EQ(kv4410.customName, u"Studio A");
}

TEST_F(StatusReplyTest, NameWithoutMarkLeavesTheNameAlone)
{
    kv4410.customName = u"old";
    kv5820.customName = u"old";
    ReplyArea reply = MakeReply(0x50, {});
    std::fill(reply.begin() + 31, reply.end(), 'x');
    // Without '#' at 30 there is no name, so both records keep "old" and no length is traced.
    reply[30] = 'N';
    Decode(reply);
    reply[18] = 0x80;
    Decode(reply);
    EXPECT_EQ(kv4410.customName, u"old");
    EXPECT_EQ(kv5820.customName, u"old");
    EXPECT_EQ(recorder.Text().find("char len"), std::string::npos);
}

TEST_F(StatusReplyTest, UnclosedNamesStopAtTheirFamilyLimit)
{
    ReplyArea reply = MakeReply(0x50, {});
    // No closing '#' anywhere, so only the family's limit ends the name.
    std::fill(reply.begin() + 31, reply.end(), 'n');
    reply[30] = '#';
    Decode(reply);
    EXPECT_EQ(kv4410.customName, std::u16string(65, u'n'));
    EXPECT_NE(recorder.Text().find("char len is 65 \n"), std::string::npos);

    // The same bytes decoded again as a KV5820 reply.
    reply[18] = 0x80;
    Decode(reply);
    EXPECT_EQ(kv5820.customName, std::u16string(256 - 31, u'n'));  // to the end of the area, no further
    EXPECT_NE(recorder.Text().find("char len is 225 \n"), std::string::npos);
}

TEST_F(StatusReplyTest, NameBytesBecomeCharactersOfTheSameValue)
{
    ReplyArea reply = MakeReply(0x80, {});
    // 0xE9 and 0x7F go in as single bytes, and each becomes a char16_t of the same value.
    PutName(reply, "Caf\xE9 \x7F#");
    Decode(reply);
    EXPECT_EQ(kv5820.customName, u"Caf\u00E9 \u007F");
}

}  // namespace
}  // namespace varnel
