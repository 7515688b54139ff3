/*
 * Tests `SimulatedBackend` through a `SimLink`: its hex log of every report, how a reply delay
 * compares with the link's wait, and a box that is taken away after a given number of reports.
 */
#include "sim/simulated_backend.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "link/device_commands.h"
#include "support/sim_link.h"

namespace varnel {
namespace {

using testing::SimLink;

TEST(SimulatedBackend, LogsEveryReportAsOneHexLine)
{
    const std::string path = ::testing::TempDir() + "sim_log_test.txt";
    // The old file is removed first, so the file read back holds only this run's lines.
    std::remove(path.c_str());
    SimLink sim("kv4410,kv5820");
    ASSERT_TRUE(sim.backend.LogReportsTo(path).Ok());
    sim.Select(2);
    static_cast<void>(QueryKv5820Status(sim.link));
    static_cast<void>(SetKv5820Parameter(sim.link, 1, 0x84));

    std::ifstream file(path);
    std::string first;
    std::string second;
    ASSERT_TRUE(std::getline(file, first));
    ASSERT_TRUE(std::getline(file, second));
    std::string more;
    EXPECT_FALSE(std::getline(file, more));
    // Each line starts with "2 ", the number of the selected box and a space, followed by 577
    // bytes written as two hex digits each.
    EXPECT_EQ(first.size(), 2u + 577 * 2);
    EXPECT_EQ(first.substr(0, 2 + 44),
              "2 00a56c1402810103000000000000000000"
              "80c9f08000");
    // At the same offset, 17 bytes in, the status query carries 0x80 and the parameter write
    // carries 0x84, ending in the value 01.
    EXPECT_EQ(second.substr(2 + 17 * 2, 10), "84c9f08401");
    // A log path inside a missing directory is refused.
    EXPECT_FALSE(sim.backend.LogReportsTo("/nonexistent-dir/log").Ok());
}

TEST(SimulatedBackend, LateAnswersWithinTheWaitStillCount)
{
    // A reply 100 ms late still falls within the link's wait, unlike the 600 ms one below.
    SimLink sim("kv5820:delay=100");
    sim.Select(1);
    EXPECT_EQ(QueryKv5820Status(sim.link), ExchangeResult::Answered);
}

TEST(SimulatedBackend, AnswersAfterTheWaitAreLost)
{
    SimLink sim("kv5820:delay=600");
    sim.Select(1);
    EXPECT_EQ(QueryKv5820Status(sim.link), ExchangeResult::NoReply);
    // When the reply is lost, the link's kv5820 status keeps its default value.
    EXPECT_EQ(sim.link.kv5820.status, Kv5820Settings{});
}

TEST(SimulatedBackend, UnplugAfterReportsTakesTheBoxAway)
{
    SimLink sim("kv4410:unplug=2");
    sim.Select(1);
    EXPECT_EQ(QueryKv4410Status(sim.link), ExchangeResult::Answered);
    EXPECT_EQ(QueryKv4410Status(sim.link), ExchangeResult::DeviceGone);  // the second report is its last
    EXPECT_EQ(QueryKv4410Status(sim.link), ExchangeResult::DeviceGone);
    // Once unplugged, the box is no longer found by a scan.
    EXPECT_EQ(ScanDevices(sim.link), 0);
}

}  // namespace
}  // namespace varnel
