// varnelctl run in-process with its real hidapi backend (no --simulate),
// against boxes emulated at the kernel boundary.

#include <gtest/gtest.h>

#include "cli/varnelctl_fixture.h"
#include "emulation/emulated_boxes.h"
#include "emulation/without_file_override.h"
#include "sim/sim_spec.h"

namespace varnel {
namespace {

using namespace varnel::testing;

std::vector<std::vector<std::uint8_t>> ReportsOf(const std::vector<Report>& reports, int box)
{
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const Report& report : reports) {
        if (report.box == box) {
            bytes.push_back(report.bytes);
        }
    }
    return bytes;
}

class VarnelctlOverHidraw : public VarnelctlTest {
protected:
    // Runs varnelctl on emulated boxes, logging what they receive to `log`.
    int Emulated(const std::string& spec, const std::vector<std::string>& args)
    {
        std::filesystem::remove(log);
        emulation::EmulatedBoxes boxes(sim::ParseSimSpec(spec));
        EXPECT_TRUE(boxes.LogReportsTo(log.string()).Ok());
        return Run(args);
    }
};

TEST_F(VarnelctlOverHidraw, ListsTheBoxesByTheirNodes)
{
    ASSERT_EQ(Emulated("kv4410:name=Studio A,kv5820", {"list"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "1 KV4410 2ee4:001a \"Studio A\" /dev/hidraw1\n"
              "2 KV5820 2ee4:001b \"\" /dev/hidraw2\n");
}

// Every command logs the same reports over hidraw as over the simulated
// backend, and prints the same, apart from the paths.
TEST_F(VarnelctlOverHidraw, EveryCommandSendsWhatTheSimulatedBoxesReceive)
{
    const std::string spec = "kv4410:name=Studio A,kv5820:name=Tape1";
    const std::string file = (dir / "settings.ini").string();
    const std::vector<std::vector<std::string>> commands{
        {"--device", "2", "status", "--json"},
        {"set", "output-format", "720p60"},
        {"--device", "Tape1", "set", "sdi-output-source", "AV"},
        {"rename", "Edit 3"},
        {"--device", "2", "save-slot", "2"},
        {"--device", "all", "defaults"},
        {"save-settings", file},
        {"load-settings", file},
        {"check"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.back());
        const int simulatedStatus = Sim(spec, command);
        const std::vector<Report> simulated = Reports();
        const std::string simulatedOut = out.str();
        EXPECT_EQ(Emulated(spec, command), simulatedStatus) << err.str();
        const std::vector<Report> emulated = Reports();
        ASSERT_FALSE(emulated.empty());
        // Boxes asked side by side log in either order; each box's own reports keep theirs.
        for (const int box : {1, 2}) {
            EXPECT_EQ(ReportsOf(emulated, box), ReportsOf(simulated, box)) << "box " << box;
        }
        if (command.back() != "--json") {
            EXPECT_EQ(out.str(), simulatedOut);
        }
    }
}

// A session recorded against the kernel's hidraw path, served back by the
// replay: the same output, exit status and reports, command by command.
TEST_F(VarnelctlOverHidraw, ARecordedSessionReplaysWithTheSameOutcome)
{
    const std::string spec = "kv4410:name=Studio A,kv5820:name=Tape1:pc=off";
    const std::string recording = (dir / "session.jsonl").string();
    const std::vector<std::vector<std::string>> commands{
        {"list", "--json"},
        {"--device", "2", "status", "--json"},
        {"set", "av-output", "PAL"},
        {"--device", "2", "set", "overlays", "OFF"},
        {"rename", "Edit 3"},
        {"--device", "all", "check"},
        {"--device", "1", "save-slot", "1"},
    };
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command.back());
        command.insert(command.begin(), {"--record", recording});
        const int recordedStatus = Emulated(spec, command);
        const std::string recordedOut = out.str();
        const std::string recordedErr = err.str();
        const std::vector<Report> recordedReports = Reports();
        ASSERT_FALSE(recordedReports.empty());

        command.erase(command.begin(), command.begin() + 2);
        EXPECT_EQ(Sim("replay:" + recording, command), recordedStatus) << err.str();
        EXPECT_EQ(out.str(), recordedOut);
        EXPECT_EQ(err.str(), recordedErr);
        for (const int box : {1, 2}) {
            EXPECT_EQ(ReportsOf(Reports(), box), ReportsOf(recordedReports, box)) << "box " << box;
        }
    }
}

TEST_F(VarnelctlOverHidraw, ABoxWithoutTheUdevRuleIsNamedWithTheRule)
{
    const WithoutFileOverride asAnOperator;
    EXPECT_EQ(Emulated("kv4410:denied", {"list"}), 1);
    EXPECT_NE(err.str().find("/dev/hidraw1"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Permission denied"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("install the udev rule packaging/70-varnel-boxes.rules"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace varnel
