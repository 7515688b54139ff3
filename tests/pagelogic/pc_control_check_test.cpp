/*
 * Exercises CheckPcControl, which decides whether a box obeys the computer by renaming it and
 * reading the name back. Each test builds a SimLink from a text description of simulated boxes and
 * selects box 1. It then compares the raw commands received, the box's final name, the cached
 * state on the link and the trace text. The full sequence is a status query, a probe name write, a
 * second query and, when the probe took, a write of the name read first. Each outcome stops this
 * sequence at a different point and gives its own PcControlResult.
 */
#include "pagelogic/shared/pc_control_check.h"

#include <gtest/gtest.h>

#include "link/device_commands.h"
#include "pagelogic/kv4410/kv4410_family.h"
#include "pagelogic/kv5820/kv5820_family.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using namespace varnel::testing;

TEST(MakeProbeName, ChangesOnlyTheFirstCharacter)
{
    // The probe only has to differ from the current name. Any first character but '!' becomes '!',
    // '!' becomes '@' and '@' becomes '!', so repeated probes alternate. An empty name has no
    // first character and gets "abc" instead.
    EXPECT_EQ(MakeProbeName(u"Tape1"), u"!ape1");
    EXPECT_EQ(MakeProbeName(u"!ape1"), u"@ape1");
    EXPECT_EQ(MakeProbeName(u"@ape1"), u"!ape1");
    EXPECT_EQ(MakeProbeName(u"x"), u"!");
    EXPECT_EQ(MakeProbeName(u""), u"abc");
}

TEST(PcControlCheck, BoxWithPcControlTakesTheProbeAndGetsItsNameBack)
{
    // ":name=Tape1" gives the simulated box its starting name; with no ":pc=" option the box takes
    // commands.
    SimLink sim("kv5820:name=Tape1");
    sim.Select(1);
    EXPECT_EQ(CheckPcControl<Kv5820Family>(sim.link).result, PcControlResult::TakesCommands);
    const std::vector<std::vector<std::uint8_t>> expected{Kv5820Query(), Kv5820Name("!ape1"), Kv5820Query(),
                                                          Kv5820Name("Tape1")};
    EXPECT_EQ(sim.Received(), expected);
    EXPECT_EQ(sim.backend.Box(0).Name(), "Tape1");
    EXPECT_EQ(sim.link.kv5820.customName, u"Tape1");
    // Three pauses of 50 ms are recorded over the four commands. When the restore write is
    // skipped, only two remain, as the pc=off test below shows.
    EXPECT_EQ(sim.pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(50)));
    const std::string trace = sim.TraceText();
    EXPECT_NE(trace.find("kept name Tape1 \n"), std::string::npos);
    EXPECT_NE(trace.find("probe name !ape1 \n"), std::string::npos);
    EXPECT_NE(trace.find("restored name Tape1 \n"), std::string::npos);
}

TEST(PcControlCheck, EmptyNameIsProbedWithAbcAndWrittenBackEmpty)
{
    SimLink sim("kv4410");
    sim.Select(1);
    // An empty name cannot be altered, so "abc" is the probe, and the empty name is written back
    // afterwards.
    EXPECT_EQ(CheckPcControl<Kv4410Family>(sim.link).result, PcControlResult::TakesCommands);
    const std::vector<std::vector<std::uint8_t>> expected{Kv4410Query(), Kv4410Name("abc"), Kv4410Query(),
                                                          Kv4410Name("")};
    EXPECT_EQ(sim.Received(), expected);
    EXPECT_EQ(sim.backend.Box(0).Name(), "");
    // The KV4410 check writes no name trace lines.
    EXPECT_EQ(sim.TraceText().find("name "), std::string::npos);
}

TEST(PcControlCheck, BoxWithoutPcControlFailsAndIsNotWrittenAgain)
{
    SimLink sim("kv4410:pc=off:name=!Studio");
    sim.Select(1);
    // The box ignores the probe, so the second query still shows "!Studio". Since nothing changed,
    // no restore is sent and only three commands go out.
    EXPECT_EQ(CheckPcControl<Kv4410Family>(sim.link).result, PcControlResult::IgnoresWrites);
    const std::vector<std::vector<std::uint8_t>> expected{Kv4410Query(), Kv4410Name("@Studio"), Kv4410Query()};
    EXPECT_EQ(sim.Received(), expected);
    EXPECT_EQ(sim.link.kv4410.customName, u"!Studio");  // as read back
    EXPECT_EQ(sim.pauses.size(), 2u);
}

TEST(PcControlCheck, SilentBoxFailsWithoutAnyNameWrite)
{
    // The first query got no answer, so the box's real name is unknown and a
    // name derived from nothing must not be written.
    SimLink sim("kv5820:silent:name=Tape1");
    sim.Select(1);
    // A ":silent" box receives the query but never answers it.
    EXPECT_EQ(CheckPcControl<Kv5820Family>(sim.link).result, PcControlResult::NoAnswer);
    EXPECT_EQ(sim.Received(), std::vector<std::vector<std::uint8_t>>{Kv5820Query()});
    EXPECT_EQ(sim.backend.Box(0).Name(), "Tape1");
    // The link's cached name and status stay at their defaults because no reply was parsed.
    EXPECT_EQ(sim.link.kv5820.customName, u"");
    EXPECT_EQ(sim.link.kv5820.status, Kv5820Settings{});
}

TEST(PcControlCheck, ProbeWithoutReadBackIsUndone)
{
    // The box takes the probe, then goes before it answers the second query:
    // it may hold the probe name, so the check tries to write its name back.
    std::vector<sim::SimBoxConfig> boxes{sim::DefaultBoxConfig(Family::Kv5820)};
    boxes[0].name = "Tape1";
    boxes[0].unplugAfter = 3;  // query, probe, query
    SimLink sim(boxes);
    sim.Select(1);
    // The restore write fails because the box is gone, as the failed send in the trace shows, yet
    // the "restored name" trace line is still written. customName keeps the name from the first
    // reply.
    EXPECT_EQ(CheckPcControl<Kv5820Family>(sim.link).result, PcControlResult::NoAnswer);
    const std::vector<std::vector<std::uint8_t>> expected{Kv5820Query(), Kv5820Name("!ape1"), Kv5820Query()};
    EXPECT_EQ(sim.Received(), expected);
    EXPECT_NE(sim.TraceText().find("restored name Tape1 \n"), std::string::npos);
    EXPECT_NE(sim.TraceText().find("send ret = -2 \n"), std::string::npos);
    EXPECT_EQ(sim.link.kv5820.customName, u"Tape1");
}

// A name is probed only when it can be written back whole: the reply held
// it whole (a KV4410 reply is read for 65 characters) and a name command
// carries it (127 bytes). The box keeps its name either way.
TEST(PcControlCheck, NamesThatCannotComeBackWholeAreNotProbed)
{
    const struct {
        const char* family;
        std::size_t length;
        PcControlResult result;
    } cases[] = {
        {"kv4410", 65, PcControlResult::TakesCommands},      {"kv4410", 66, PcControlResult::NameNotRestorable},
        {"kv4410", 127, PcControlResult::NameNotRestorable}, {"kv4410", 128, PcControlResult::NameNotRestorable},
        {"kv4410", 200, PcControlResult::NameNotRestorable}, {"kv5820", 127, PcControlResult::TakesCommands},
        {"kv5820", 128, PcControlResult::NameNotRestorable}, {"kv5820", 200, PcControlResult::NameNotRestorable},
    };
    for (const auto& c : cases) {
        // The name is exactly c.length characters and starts with 'T', so a probe would be '!'
        // followed by the x's.
        const std::string name = "T" + std::string(c.length - 1, 'x');
        // Each length runs with and without PC control, because a name too long must be refused
        // before any probe either way.
        for (const char* pc : {"on", "off"}) {
            SimLink sim(std::string(c.family) + ":pc=" + pc + ":name=" + name);
            sim.Select(1);
            const bool kv4410 = std::string(c.family) == "kv4410";
            const PcControlCheck check =
                kv4410 ? CheckPcControl<Kv4410Family>(sim.link) : CheckPcControl<Kv5820Family>(sim.link);
            const std::string what = std::string(c.family) + " " + std::to_string(c.length) + " pc=" + pc;
            EXPECT_EQ(sim.backend.Box(0).Name(), name) << what;
            if (c.result == PcControlResult::NameNotRestorable) {
                EXPECT_EQ(check.result, c.result) << what;
                EXPECT_EQ(sim.Received().size(), 1u) << what;  // the status query only
                EXPECT_NE(sim.TraceText().find("name not probed"), std::string::npos) << what;
            } else {
                EXPECT_EQ(check.result,
                          std::string(pc) == "on" ? PcControlResult::TakesCommands : PcControlResult::IgnoresWrites)
                    << what;
                // Four commands go out when the probe takes and is undone, and three when the box
                // ignores it and nothing needs restoring.
                EXPECT_EQ(sim.Received().size(), std::string(pc) == "on" ? 4u : 3u) << what;
            }
        }
    }
}

TEST(PcControlCheck, SaysWhyTheQueryFailed)
{
    // The box goes after receiving its first command, so the very first query gets no answer.
    SimLink gone("kv4410:unplug=1");
    gone.Select(1);
    const PcControlCheck check = CheckPcControl<Kv4410Family>(gone.link);
    EXPECT_EQ(check.result, PcControlResult::NoAnswer);
    // lastQuery tells a vanished box apart from a silent one, although both give NoAnswer.
    EXPECT_EQ(check.lastQuery, ExchangeResult::DeviceGone);
}

}  // namespace
}  // namespace varnel
