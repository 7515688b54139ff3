/*
 * Runs the shared configuration actions on simulated boxes: loading defaults, saving to custom
 * slots and loading a settings file, for the KV4410 and KV5820 families. Each test reads back the
 * frames the box received, picks the eight settings out of an apply frame with Kv4410Set or
 * Kv5820Set, and checks which settings block changed. The fixture holds the settings file in a
 * per-process temporary path and removes it before and after each test.
 */
#include "pagelogic/shared/configuration_actions.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "pagelogic/kv4410/kv4410_family.h"
#include "pagelogic/kv5820/kv5820_family.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using testing::SimLink;

std::vector<std::uint8_t> Kv4410Set(const std::vector<std::uint8_t>& frame)
{
    // In a KV4410 apply frame the eight settings follow 0x5B and 0x08 at 17 and 18, so they fill
    // 19 to 26.
    return {frame.begin() + 19, frame.begin() + 27};
}

std::vector<std::uint8_t> Kv5820Set(const std::vector<std::uint8_t>& frame)
{
    // In a KV5820 apply frame five bytes come before the settings, so they fill 22 to 29.
    return {frame.begin() + 22, frame.begin() + 30};
}

class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs in parallel from sharing the file.
        file = std::filesystem::path(::testing::TempDir()) / ("configuration_" + std::to_string(::getpid()) + ".ini");
        // Removed first so that a file left behind cannot feed a load test.
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    std::filesystem::path file;
};

// Silent boxes below, so that no reply overwrites the status block.
TEST_F(ConfigurationTest, LoadDefaultsClearsTheActiveBlockAndSendsIt)
{
    SimLink sim("kv4410:silent");
    sim.Select(1);
    Kv4410State& state = sim.link.kv4410;
    // With manual apply set, LoadDefaults works on pending: the margin and overlay fields go to 0,
    // versionHigh survives, status is untouched, and one apply frame of eight zeros goes out.
    state.manualApply = 1;
    state.status.versionLow = 44;
    state.status.verticalMargin = 30;
    state.pending.verticalMargin = 40;
    state.pending.overlayAudioEmbedding = 1;
    state.pending.versionHigh = 12;
    static_cast<void>(LoadDefaults<Kv4410Family>(sim.link));
    EXPECT_EQ(state.pending.verticalMargin, 0);
    EXPECT_EQ(state.pending.overlayAudioEmbedding, 0);
    EXPECT_EQ(state.pending.versionHigh, 12);
    EXPECT_EQ(state.status.verticalMargin, 30);
    ASSERT_EQ(sim.Received().size(), 1u);
    EXPECT_EQ(Kv4410Set(sim.Received()[0]), std::vector<std::uint8_t>(8, 0));
}

TEST_F(ConfigurationTest, Kv5820DefaultsKeepVersionAndInput)
{
    SimLink sim("kv5820:silent");
    sim.Select(1);
    // versionHigh, versionLow and input format 61 survive; every other field goes to 0.
    sim.link.kv5820.status = Kv5820Settings{10, 17, 61, 5, 1, 2, 1, 10, 20, 3, 1};
    static_cast<void>(LoadDefaults<Kv5820Family>(sim.link));
    EXPECT_EQ(sim.link.kv5820.status, (Kv5820Settings{10, 17, 61, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ConfigurationTest, CustomSlotsAreSentInBothModes)
{
    SimLink sim("kv5820");
    sim.Select(1);
    // The first save is in automatic mode and the second after switching to manual apply, so both
    // modes must send the save.
    static_cast<void>(SaveToCustomSlot<Kv5820Family>(sim.link, 1));
    SetApplyMode<Kv5820Family>(sim.link, 1);
    static_cast<void>(SaveToCustomSlot<Kv5820Family>(sim.link, 2));
    ASSERT_EQ(sim.Received().size(), 2u);
    // Byte 21 of each sent frame carries the slot number.
    EXPECT_EQ(sim.Received()[0][21], 1);
    EXPECT_EQ(sim.Received()[1][21], 2);
    // The box then holds settings in slots 1 and 2, its first two entries.
    EXPECT_TRUE(sim.backend.Box(0).Slots()[0]);
    EXPECT_TRUE(sim.backend.Box(0).Slots()[1]);
}

TEST_F(ConfigurationTest, LoadSendsTheBlockOfTheFilesMode)
{
    // Configuration=1 turns on manual apply, so the margin and freeze go into pending and one
    // frame sends them.
    std::ofstream(file) << "[Page_Func]\nConfiguration=1\n[Page_Overlays]\nVirtical Margin=12\nScreen Freeze=1\n";
    SimLink sim("kv5820");
    sim.Select(1);
    const LoadOutcome outcome = LoadSettings<Kv5820Family>(sim.link, file);
    EXPECT_TRUE(outcome.load.modeChanged);
    EXPECT_EQ(outcome.applied, ExchangeResult::Answered);
    EXPECT_EQ(sim.link.kv5820.manualApply, 1);
    ASSERT_EQ(sim.Received().size(), 1u);
    // Vertical margin 12 is the fifth setting and screen freeze 1 the eighth; the rest are 0.
    EXPECT_EQ(Kv5820Set(sim.Received()[0]), (std::vector<std::uint8_t>{0, 0, 0, 0, 12, 0, 0, 1}));
}

TEST_F(ConfigurationTest, LoadThatFindsNothingSendsNothing)
{
    SimLink sim("kv4410");
    sim.Select(1);
    sim.link.kv4410.status.verticalMargin = 30;
    const Kv4410State before = sim.link.kv4410;
    const LoadOutcome missing = LoadSettings<Kv4410Family>(sim.link, file);
    // With no file nothing is applied, and LoadRefusal gives the reason.
    EXPECT_EQ(missing.applied, std::nullopt);
    EXPECT_EQ(LoadRefusal<Kv4410Family>(missing.load, file),
              "there is no settings file " + file.string() + "; nothing was loaded or sent");

    // A file whose only key is the mode counts as holding no settings, so even the mode is not
    // changed.
    std::ofstream(file) << "; an empty settings file\n[Page_Func]\nConfiguration=1\n";
    const LoadOutcome empty = LoadSettings<Kv4410Family>(sim.link, file);
    EXPECT_EQ(empty.applied, std::nullopt);
    EXPECT_EQ(LoadRefusal<Kv4410Family>(empty.load, file),
              file.string() + " holds no KV4410 settings; nothing was loaded or sent");
    EXPECT_TRUE(sim.Received().empty());
    // Neither load sent a frame or changed the record.
    EXPECT_EQ(sim.link.kv4410, before);
}

TEST_F(ConfigurationTest, AnIndexSavedOnNewerFirmwareIsKeptOnOlder)
{
    SimLink newer("kv5820:fw=10.17");
    newer.Select(1);
    // The status query reads firmware 10.17 into the record before the save.
    static_cast<void>(QueryKv5820Status(newer.link));
    newer.link.kv5820.status.outputFormat = 20;  // "625i50" in the newer list
    ASSERT_TRUE(SaveSettings<Kv5820Family>(newer.link, file).Ok());

    SimLink older("kv5820:fw=10.16");
    older.Select(1);
    static_cast<void>(QueryKv5820Status(older.link));
    // After clearing, the first received frame is the one the load sends.
    older.backend.ClearReceived();
    static_cast<void>(LoadSettings<Kv5820Family>(older.link, file));
    // Index 20 is kept and sent unchanged, not mapped for firmware 10.16.
    EXPECT_EQ(older.link.kv5820.status.outputFormat, 20);
    EXPECT_EQ(Kv5820Set(older.Received()[0])[0], 20);  // sent as it is
}

}  // namespace
}  // namespace varnel
