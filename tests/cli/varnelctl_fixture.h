/*
 * Runs varnelctl in-process through RunVarnelctl, with its output and errors caught in two string
 * streams, on simulated boxes that write each report they receive to a log file. SetUp makes a
 * temporary directory for that log and TearDown deletes it. Sim puts the simulation options in
 * front of the caller's arguments and deletes the old log first, so Reports, which parses the log
 * back into box numbers and bytes, sees only that run. Kv4410Command and Kv5820Command then pick
 * the command code and its value out of one report.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/varnelctl.h"
#include "link/plain_text.h"

namespace varnel::testing {

// One line of the report log: the box number and the report bytes, parsed from their hex text.
struct Report {
    int box;
    std::vector<std::uint8_t> bytes;
};

// varnelctl run in-process, on simulated boxes that log what they receive.
class VarnelctlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that share TempDir apart, and remove_all clears
        // anything left by an earlier run with the same id.
        dir = std::filesystem::path(::testing::TempDir()) / ("varnelctl_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log = dir / "reports.log";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs varnelctl on simulated boxes with a fresh report log.
    int Sim(const std::string& spec, std::vector<std::string> args)
    {
        // With the log deleted, a run that sends nothing leaves no file, and Reports() then
        // returns an empty list because the stream fails to open.
        std::filesystem::remove(log);
        // For example, Sim("kv4410", {"status"}) runs: varnelctl --simulate kv4410 --sim-log
        // <dir>/reports.log status.
        args.insert(args.begin(), {"--simulate", spec, "--sim-log", log.string()});
        return Run(args);
    }

    int Run(std::vector<std::string> args)
    {
        // argv holds pointers into the strings of args, which is not changed after this point, so
        // the pointers stay valid for the whole call.
        args.insert(args.begin(), "varnelctl");
        std::vector<const char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        // Both streams are emptied so that each run's text is judged on its own.
        out.str("");
        err.str("");
        return RunVarnelctl(static_cast<int>(argv.size()), argv.data(), out, err);
    }

    // Reads box-and-hex pairs separated by whitespace until a read fails. A hex field that does
    // not parse fails the test but is still kept, as empty bytes, so the report count stays right.
    std::vector<Report> Reports() const
    {
        std::vector<Report> reports;
        std::ifstream file(log);
        int box = 0;
        std::string hex;
        while (file >> box >> hex) {
            const std::optional<std::vector<std::uint8_t>> bytes = ParseHexText(hex);
            EXPECT_TRUE(bytes.has_value()) << "not hex in the report log: " << hex;
            reports.push_back(Report{box, bytes.value_or(std::vector<std::uint8_t>())});
        }
        return reports;
    }

    // Frame byte 17 (the command code) and the value: byte 18 for KV4410, 21 for KV5820.
    static std::pair<int, int> Kv4410Command(const Report& report) { return {report.bytes[17], report.bytes[18]}; }
    // Both read the code at byte 17; the value is at byte 18 for KV4410 and at byte 21 for KV5820.
    // operator[] does not check bounds, so the report must be long enough.
    static std::pair<int, int> Kv5820Command(const Report& report) { return {report.bytes[17], report.bytes[21]}; }

    std::filesystem::path dir;
    std::filesystem::path log;
    std::ostringstream out;
    std::ostringstream err;
};

// The whole text of a file.
inline std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    // The bytes are copied unchanged, and a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace varnel::testing
