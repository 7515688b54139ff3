/*
 * Tests `SimBox`, a simulated box built from the first config of a spec. Frames are built with the
 * link's frame builders and handed to `Receive`, which returns a reply or nothing. The tests then
 * read the box's state back through `StatusBytes`, `OverlayFlags`, `Slots` and `Name`. They cover
 * status replies, refused frames, parameter, apply, name and slot frames for both families, and
 * the pc=off, silent and settings= options.
 */
#include "sim/sim_box.h"

#include <gtest/gtest.h>

#include "link/report_frame.h"
#include "sim/sim_spec.h"

namespace varnel::sim {
namespace {

SimBox MakeBox(const std::string& spec)
{
    // `at(0)` throws if the spec yields no box.
    return SimBox(ParseSimSpec(spec).at(0));
}

std::optional<std::vector<std::uint8_t>> Send(SimBox& box, const ReportFrame& frame)
{
    return box.Receive(frame);
}

TEST(SimBox, AnswersAStatusQueryWithItsFamilyReply)
{
    SimBox box = MakeBox("kv4410:fw=12.44:input=23:name=Studio A");
    ReportFrame frame{};
    // Parameter 0x50 with value 0 is sent here as the status query.
    BuildKv4410ParameterFrame(frame, 0x50, 0);
    const std::optional<std::vector<std::uint8_t>> reply = Send(box, frame);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->size(), kSimReplyLength);
    // Without its report id: offset k of the reply area is byte k - 1 here.
    EXPECT_EQ((*reply)[0], 0xA5);
    EXPECT_EQ((*reply)[1], 0x6C);
    // Byte 17 echoes the query's 0x50, bytes 18 and 19 carry fw=12.44, and byte 20 carries
    // input=23. The name follows the '#' at byte 29 and is closed by another '#', so bytes 30 to
    // 38 read "Studio A#".
    EXPECT_EQ((*reply)[17], 0x50);
    EXPECT_EQ((*reply)[18], 12);
    EXPECT_EQ((*reply)[19], 44);
    EXPECT_EQ((*reply)[20], 23);
    EXPECT_EQ((*reply)[29], '#');
    EXPECT_EQ(std::string(reply->begin() + 30, reply->begin() + 39), "Studio A#");
}

TEST(SimBox, RefusesMalformedReports)
{
    SimBox box = MakeBox("kv5820");
    ReportFrame good{};
    BuildKv5820ParameterFrame(good, 0x84, 1);
    ASSERT_TRUE(SimBox::IsWellFormed(good));

    // Flipping the lowest bit at any one of these offsets must make the frame malformed, and
    // `Receive` must then return no reply.
    for (const std::size_t offset : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 17u, 530u, 531u, 532u}) {
        ReportFrame bad = good;
        bad[offset] ^= 0x01;
        EXPECT_FALSE(SimBox::IsWellFormed(bad)) << "byte " << offset;
        EXPECT_FALSE(box.Receive(bad)) << "byte " << offset;
    }
    // Length is checked as well as content: the good frame cut to its first 576 bytes is refused.
    EXPECT_FALSE(box.Receive(std::span(good).first(576)));
    // The box only ever received refused frames, so its state is still zero.
    EXPECT_EQ(box.StatusBytes()[6], 0);  // overlays untouched
}

TEST(SimBox, Kv4410TakesParametersNamesSettingsAndSlots)
{
    SimBox box = MakeBox("kv4410");
    ReportFrame frame{};
    // Parameter 0x51 with 0x81 lands in status byte 3, and 0x5E with 1 sets overlay flag 2. Then
    // 0x57 with 2 stores the status into slot index 1, which therefore carries the 0x81, while
    // slot 0 stays empty.
    BuildKv4410ParameterFrame(frame, 0x51, 0x81);
    box.Receive(frame);
    BuildKv4410ParameterFrame(frame, 0x5E, 1);
    box.Receive(frame);
    BuildKv4410ParameterFrame(frame, 0x57, 2);
    box.Receive(frame);
    EXPECT_EQ(box.StatusBytes()[3], 0x81);
    EXPECT_EQ(box.OverlayFlags()[2], 1);
    ASSERT_TRUE(box.Slots()[1]);
    EXPECT_EQ((*box.Slots()[1])[3], 0x81);
    EXPECT_FALSE(box.Slots()[0]);

    // The apply frame's eight values overwrite status bytes 3 to 10, so the earlier 0x81 is
    // replaced, while firmware 12, 44 and input 23 stay in bytes 0 to 2.
    BuildKv4410ApplyFrame(frame, {1, 2, 3, 4, 5, 6, 7, 8});
    box.Receive(frame);
    EXPECT_EQ(box.StatusBytes(), (std::array<std::uint8_t, 11>{12, 44, 23, 1, 2, 3, 4, 5, 6, 7, 8}));

    // The name ends at its zero byte, and `Name` returns it without that byte.
    const std::vector<std::uint8_t> name{'T', 'a', 'p', 'e', 0};
    BuildKv4410NameFrame(frame, name);
    box.Receive(frame);
    EXPECT_EQ(box.Name(), "Tape");
}

TEST(SimBox, Kv5820TakesParametersNamesAndSettings)
{
    SimBox box = MakeBox("kv5820");
    ReportFrame frame{};
    BuildKv5820ParameterFrame(frame, 0x88, 3);
    box.Receive(frame);
    // For a kv5820, parameter 0x88 lands in status byte 9.
    EXPECT_EQ(box.StatusBytes()[9], 3);

    BuildKv5820ApplyFrame(frame, {0x81, 1, 2, 1, 10, 20, 3, 1});
    box.Receive(frame);
    // The kv5820 layout differs: the first apply value goes to byte 2 and the other seven to bytes
    // 4 to 10. Byte 3 keeps 57, and bytes 0 and 1 hold firmware 10.17.
    EXPECT_EQ(box.StatusBytes(), (std::array<std::uint8_t, 11>{10, 17, 0x81, 57, 1, 2, 1, 10, 20, 3, 1}));

    const std::vector<std::uint8_t> name{'!', 'a', 'p', 'e', '1', 0};
    // The name is accepted even though it starts with '!' and contains a digit.
    BuildKv5820NameFrame(frame, name);
    box.Receive(frame);
    EXPECT_EQ(box.Name(), "!ape1");
}

TEST(SimBox, WithoutPcControlAnswersButTakesNothing)
{
    // With pc=off, each frame still gets a reply, but status byte 6, the name and slot 0 all keep
    // their starting values.
    SimBox box = MakeBox("kv5820:pc=off:name=Tape1");
    ReportFrame frame{};
    BuildKv5820ParameterFrame(frame, 0x84, 2);
    EXPECT_TRUE(box.Receive(frame));
    const std::vector<std::uint8_t> name{'x', 0};
    BuildKv5820NameFrame(frame, name);
    EXPECT_TRUE(box.Receive(frame));
    BuildKv5820ParameterFrame(frame, 0x87, 1);
    EXPECT_TRUE(box.Receive(frame));
    EXPECT_EQ(box.StatusBytes()[6], 0);
    EXPECT_EQ(box.Name(), "Tape1");
    EXPECT_FALSE(box.Slots()[0]);
}

TEST(SimBox, SilentBoxTakesWritesButNeverAnswers)
{
    SimBox box = MakeBox("kv4410:silent");
    ReportFrame frame{};
    BuildKv4410ParameterFrame(frame, 0x56, 2);
    // A silent box returns no reply yet still applies the frame: parameter 0x56 with 2 lands in
    // status byte 8.
    EXPECT_FALSE(box.Receive(frame));
    EXPECT_EQ(box.StatusBytes()[8], 2);
}

TEST(SimBox, StartsWithTheSettingsItIsGiven)
{
    // In settings-set order; they land where each family's status shows them.
    EXPECT_EQ(MakeBox("kv4410:settings=1.2.3.4.5.6.7.8").StatusBytes(),
              (std::array<std::uint8_t, 11>{12, 44, 23, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The kv5820 mapping matches its apply frame: 1 goes to byte 2, byte 3 keeps 57, and 2 to 8 go
    // to bytes 4 to 10.
    EXPECT_EQ(MakeBox("kv5820:settings=1.2.3.4.5.6.7.8").StatusBytes(),
              (std::array<std::uint8_t, 11>{10, 17, 1, 57, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace varnel::sim
