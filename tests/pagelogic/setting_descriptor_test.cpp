/*
 * Tests ChangeSetting, which stores an operator's choice through a setting descriptor into the
 * state record on the link. In auto-apply mode it also sends the choice to the selected box. It
 * returns the exchange result when a command went out and nothing when no command was sent.
 * Descriptors differ in which block they write and whether they write before or after sending, and
 * these tests pin those choices.
 */
#include "pagelogic/shared/setting_descriptor.h"

#include <gtest/gtest.h>

#include "pagelogic/kv4410/kv4410_setting_descriptors.h"
#include "pagelogic/kv5820/kv5820_setting_descriptors.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using testing::SimLink;

TEST(ChangeSetting, AutoApplySendsAndWritesBothBlocks)
{
    SimLink sim("kv4410");
    sim.Select(1);
    // A first status query fills the record, and the received log is then cleared so only the
    // change's command is counted.
    static_cast<void>(QueryKv4410Status(sim.link));
    sim.backend.ClearReceived();
    EXPECT_EQ(ChangeSetting(sim.link, sim.link.kv4410, kv4410_setting::kOutputFormat, 2), ExchangeResult::Answered);
    ASSERT_EQ(sim.Received().size(), 1u);
    // Bytes 17 and 18 of the sent command carry the setting and its value. Index 2 goes out as a
    // code, not as the number 2.
    EXPECT_EQ(sim.Received()[0][17], 0x51);
    EXPECT_EQ(sim.Received()[0][18], 0x81);
    EXPECT_EQ(sim.link.kv4410.status.outputFormat, 2);
    EXPECT_EQ(sim.link.kv4410.pending.outputFormat, 2);
}

TEST(ChangeSetting, ManualApplyOnlyWritesTheRecord)
{
    SimLink sim("kv5820");
    sim.Select(1);
    // A nonzero manualApply keeps ChangeSetting from sending anything.
    sim.link.kv5820.manualApply = 1;
    EXPECT_EQ(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kImageFlip, 3), std::nullopt);
    EXPECT_EQ(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kOutputSource, 1), std::nullopt);
    EXPECT_TRUE(sim.Received().empty());
    // In manual mode image flip still lands in status while output source lands in pending,
    // because each descriptor picks its own block.
    EXPECT_EQ(sim.link.kv5820.status.mirrorImage, 3);
    EXPECT_EQ(sim.link.kv5820.pending.outputSource, 1);
}

TEST(ChangeSetting, WhatComesLastStaysInStatus)
{
    // A box without PC control answers with its old values.
    SimLink sim("kv5820:pc=off");
    sim.Select(1);
    // Written first, then sent: the reply puts the box's value back into status.
    static_cast<void>(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kImageFlip, 2));
    // The pc=off box answers with mirror image 0, which overwrites status, while pending keeps 2.
    EXPECT_EQ(sim.link.kv5820.status.mirrorImage, 0);
    EXPECT_EQ(sim.link.kv5820.pending.mirrorImage, 2);
    // Sent first, then written: the operator's choice stays in both.
    static_cast<void>(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kOutputSource, 1));
    EXPECT_EQ(sim.link.kv5820.status.outputSource, 1);
    EXPECT_EQ(sim.link.kv5820.pending.outputSource, 1);
}

TEST(ChangeSetting, OutputFormatsWithoutCodeAreStoredNotSent)
{
    // Two simulated boxes are set up. Received(0) and Received(1) are their separate logs, and
    // Select, counting from 1, picks which box ChangeSetting talks to.
    SimLink sim("kv4410,kv5820");
    sim.Select(1);
    // KV4410 index 24 has no command code, so it is stored and nothing is sent, while 23 still
    // sends. For KV5820 the last sendable index is 22.
    EXPECT_EQ(ChangeSetting(sim.link, sim.link.kv4410, kv4410_setting::kOutputFormat, 24), std::nullopt);
    EXPECT_EQ(sim.link.kv4410.status.outputFormat, 24);
    EXPECT_TRUE(sim.Received(0).empty());
    EXPECT_TRUE(ChangeSetting(sim.link, sim.link.kv4410, kv4410_setting::kOutputFormat, 23));

    sim.Select(2);
    EXPECT_EQ(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kOutputFormat, 23), std::nullopt);
    EXPECT_TRUE(sim.Received(1).empty());
    EXPECT_TRUE(ChangeSetting(sim.link, sim.link.kv5820, kv5820_setting::kOutputFormat, 22));
}

TEST(ChangeSetting, Kv4410VerticalMarginGoesOutWithoutAnIndexTrace)
{
    SimLink sim("kv4410");
    sim.Select(1);
    static_cast<void>(ChangeSetting(sim.link, sim.link.kv4410, kv4410_setting::kVerticalMargin, 37));
    EXPECT_EQ(sim.Received()[0][17], 0x58);
    // The margin goes out in byte 18 exactly as given, and no index lookup appears in the trace.
    EXPECT_EQ(sim.Received()[0][18], 37);
    EXPECT_EQ(sim.TraceText().find("get index"), std::string::npos);
}

}  // namespace
}  // namespace varnel
