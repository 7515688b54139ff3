/*
 * Checks varnelctl end to end on simulated boxes through the VarnelctlTest fixture. Each case runs
 * Sim or Run, then checks three things: the exit code, the text written to out or err, and the
 * reports the boxes logged. The exit codes seen here are 0 for success, 1 for a failure at run
 * time, 2 for a usage error and 3 for a box that ignores commands. Options in the spec such as
 * fw=, name=, silent, unplug=, pc=off and replay: shape how each simulated box behaves. A set
 * command logs a status query and then the write, so the tests look at reports[1].
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "cli/varnelctl_fixture.h"

namespace varnel {
namespace {

using testing::Report;
using testing::VarnelctlTest;

TEST_F(VarnelctlTest, SetOutputFormatSendsTheFirmwareCode)
{
    // The first report is the status query (0x50 with value 0). The second is the write: 0x51 with
    // the firmware code 0x81 for 1080p59.94.
    ASSERT_EQ(Sim("kv4410", {"set", "output-format", "1080p59.94"}), 0) << err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(Kv4410Command(reports[0]), std::pair(0x50, 0));
    EXPECT_EQ(Kv4410Command(reports[1]), std::pair(0x51, 0x81));
    // Checks the length of the whole frame, so a write buffer of the wrong size fails here.
    EXPECT_EQ(reports[1].bytes.size(), 577u);
    EXPECT_EQ(out.str(), "KV4410 1: output-format set to 1080p59.94\n");

    // Older firmware has no such format; its lists are the base ones.
    EXPECT_EQ(Sim("kv4410:fw=12.43", {"set", "output-format", "1080p59.94"}), 2);
    // The usage error lists the formats the box accepts. Finding "1080p50" shows that the list
    // comes from the firmware the spec named.
    EXPECT_NE(err.str().find("\"1080p50\""), std::string::npos);
    ASSERT_EQ(Sim("kv4410:fw=12.43", {"set", "output-format", "1080p50"}), 0);
    // The code sent depends on the firmware's list: on fw=12.43, 1080p50 is sent as 2.
    EXPECT_EQ(Kv4410Command(Reports()[1]), std::pair(0x51, 2));

    ASSERT_EQ(Sim("kv5820", {"set", "output-format", "625i50_Cut"}), 0);
    // On a KV5820 the value is at byte 21: 625i50_Cut is sent as 0x0F under command 0x81.
    EXPECT_EQ(Kv5820Command(Reports()[1]), std::pair(0x81, 0x0F));
}

TEST_F(VarnelctlTest, SetEverySettingOfBothFamilies)
{
    // code is the expected byte 17 and sent is the expected value byte. Margins are sent as the
    // number itself, so "100%" gives 100 and "37" gives 37.
    const struct {
        const char* spec;
        const char* setting;
        const char* value;
        int code;
        int sent;
    } cases[] = {
        {"kv4410", "hdmi-color-space", "YUV 4:2:2", 0x54, 1},
        {"kv4410", "av-output", "pal", 0x55, 1},
        {"kv4410", "audio-de-embedding", "SDI Channel 11-12", 0x52, 5},
        {"kv4410", "audio-embedding", "Analog Audio", 0x53, 3},
        {"kv4410", "overlays", "Delay 5 seconds", 0x56, 2},
        {"kv4410", "vertical-margin", "37", 0x58, 37},
        {"kv4410", "horizontal-margin", "100%", 0x59, 100},
        {"kv5820", "output-source", "AV", 0x82, 1},
        {"kv5820", "audio-source", "2", 0x83, 2},
        {"kv5820", "overlays", "OFF", 0x84, 1},
        {"kv5820", "vertical-margin", "7", 0x85, 7},
        {"kv5820", "horizontal-margin", "0", 0x86, 0},
        {"kv5820", "image-flip", "Horizonal & Vertical", 0x88, 3},
        {"kv5820", "freeze", "ON", 0x89, 1},
    };
    for (const auto& c : cases) {
        // Each Sim deletes the log first, so the reports belong to this case. An ASSERT ends the
        // test at the first failing case.
        ASSERT_EQ(Sim(c.spec, {"set", c.setting, c.value}), 0) << c.setting << ": " << err.str();
        const std::vector<Report> reports = Reports();
        ASSERT_EQ(reports.size(), 2u) << c.setting;
        // The spec string decides which byte offset holds the value.
        const bool kv4410 = std::string(c.spec) == "kv4410";
        EXPECT_EQ(kv4410 ? Kv4410Command(reports[1]) : Kv5820Command(reports[1]), std::pair(c.code, c.sent))
            << c.setting;
    }
}

TEST_F(VarnelctlTest, ValuesWithBlanksMayComeAsSeveralWords)
{
    // The three words after the setting are taken together as the one value "DVI RGB 4:4:4", which
    // is sent as code 3.
    ASSERT_EQ(Sim("kv4410", {"set", "hdmi-color-space", "DVI", "RGB", "4:4:4"}), 0) << err.str();
    EXPECT_EQ(Kv4410Command(Reports()[1]), std::pair(0x54, 3));
}

TEST_F(VarnelctlTest, WrongSettingsAndValuesAreUsageErrors)
{
    // av-output exists only on KV4410, so on a KV5820 it is a usage error, and the message lists
    // the valid settings, image-flip among them.
    EXPECT_EQ(Sim("kv5820", {"set", "av-output", "PAL"}), 2);
    EXPECT_NE(err.str().find("unknown KV5820 setting \"av-output\""), std::string::npos);
    EXPECT_NE(err.str().find("\"image-flip\""), std::string::npos);
    // Margins are checked against 0..100 before anything is sent.
    EXPECT_EQ(Sim("kv4410", {"set", "vertical-margin", "101"}), 2);
    EXPECT_NE(err.str().find("0..100"), std::string::npos);
    // An unknown command, fw=1, device number 0 and --sim-log without --simulate are all usage
    // errors (2).
    EXPECT_EQ(Run({"--simulate", "kv4410", "frobnicate"}), 2);
    EXPECT_EQ(Run({"--simulate", "kv4410:fw=1", "status"}), 2);
    EXPECT_NE(err.str().find("\"fw=1\""), std::string::npos);
    EXPECT_EQ(Run({"--simulate", "kv4410", "--device", "0", "status"}), 2);
    EXPECT_EQ(Run({"--sim-log", "x", "list"}), 2);
    // A log path inside a missing directory is a file error (1), not a usage error.
    EXPECT_EQ(Run({"--simulate", "kv4410", "--sim-log", (dir / "no" / "log").string(), "list"}), 1);  // a file error
    // The list holds one string, so this checks that the last run's error is exactly one line.
    for (const std::string& line : {err.str()}) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
}

TEST_F(VarnelctlTest, ListShowsEveryBox)
{
    // Boxes are separated by commas in the spec. Each list line gives the number, family,
    // vendor:product, quoted name and device path; a box without a name shows "".
    ASSERT_EQ(Sim("kv4410:name=Studio A,kv5820", {"list"}), 0);
    EXPECT_EQ(out.str(),
              "1 KV4410 2ee4:001a \"Studio A\" "
              "\\\\?\\hid#vid_2ee4&pid_001a#7&2a4c00&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}\n"
              "2 KV5820 2ee4:001b \"\" "
              "\\\\?\\hid#vid_2ee4&pid_001b#7&2a4c01&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}\n");
    EXPECT_EQ(Reports().size(), 2u);  // one status query for each box's name

    // An empty spec finds no box: exit 1.
    EXPECT_EQ(Sim("", {"list"}), 1);
    EXPECT_EQ(err.str(), "varnelctl: no box found: connect a KV4410 or KV5820 box by USB\n");
    // A device number past the scan count fails at run time (1), whereas device 0 is a usage error
    // (2).
    EXPECT_EQ(Sim("kv4410", {"--device", "2", "status"}), 1);
    EXPECT_EQ(err.str(), "varnelctl: no box 2: the scan found 1 box\n");
}

TEST_F(VarnelctlTest, StatusShowsThePageTexts)
{
    ASSERT_EQ(Sim("kv4410:fw=10.43:input=6:name=KV4410", {"status"}), 0);
    EXPECT_EQ(out.str(),
              "Custom Name                  MX-7701\n"
              "Firmware Version             Ver 1.0.4.3\n"
              "SDI Input Status             No Signal\n"
              "HDMI Output Status           Follow Input\n"
              "AV Output Status             NTSC\n"
              "Audio De-Embedding Status    SDI Channel 1-2 \n"
              "HDMI Audio Embedding Status  SDI Channel 1-8 \n"
              "HDMI Color Space             RGB 4:4:4 \n");
    EXPECT_EQ(Reports().size(), 1u);  // a status query and nothing else

    // In JSON the values lose that trailing blank, input 2 is shown as "No Signal", and versionLow
    // is the raw number 16 from fw=10.16.
    ASSERT_EQ(Sim("kv5820:fw=10.16:input=2:name=Tape1", {"--device", "1", "status", "--json"}), 0);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"name\": \"Tape1\""), std::string::npos);
    EXPECT_NE(json.find("\"firmwareVersion\": \"Ver 1.0.1.6\""), std::string::npos);
    EXPECT_NE(json.find("\"outputSourceFormat\": \"Follow Input\""), std::string::npos);  // without the page's blank
    EXPECT_NE(json.find("\"inputSourceFormat\": \"No Signal\""), std::string::npos);      // 2 is no HDMI code
    EXPECT_NE(json.find("\"versionLow\": 16"), std::string::npos);
}

TEST_F(VarnelctlTest, SilentAndVanishingBoxesFailWithAReason)
{
    // A silent box never answers, so the status query gives up after 500 ms and the message names
    // that step. With unplug=1 the box goes partway through, and defaults fails with exit 1.
    EXPECT_EQ(Sim("kv5820:silent", {"status"}), 1);
    EXPECT_EQ(err.str(), "varnelctl: status query: the box did not answer within 500 ms; check its cable and power\n");
    EXPECT_EQ(Sim("kv4410:unplug=1", {"defaults"}), 1);
    EXPECT_NE(err.str().find("the box has gone"), std::string::npos);
}

TEST_F(VarnelctlTest, CheckAndRenameNeedPcControl)
{
    // A check on a box that takes commands logs four reports.
    EXPECT_EQ(Sim("kv5820:name=Tape1", {"check"}), 0);
    EXPECT_EQ(out.str(), "KV5820 1: takes commands from the computer\n");
    EXPECT_EQ(Reports().size(), 4u);

    // With pc=off the check exits 3 and repeats the box's own DIP-switch message; a silent box
    // gives 1.
    EXPECT_EQ(Sim("kv4410:pc=off", {"check"}), 3);
    EXPECT_EQ(err.str(), "varnelctl: the box ignores commands: Please set DIP switches to \"Controls-PC\".\n");
    EXPECT_EQ(Sim("kv4410:silent", {"check"}), 1);

    ASSERT_EQ(Sim("kv4410", {"rename", "Studio", "B"}), 0);
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    // Rename sends no status query first. Its first report is 0x5A, with the name from byte 19
    // followed by a NUL, so "Studio B" and the 0 are compared as nine bytes.
    EXPECT_EQ(reports[0].bytes[17], 0x5A);
    EXPECT_EQ(std::string(reports[0].bytes.begin() + 19, reports[0].bytes.begin() + 28), std::string("Studio B\0", 9));
    // pc=off gives 3. A name of 17 characters and a name of non-ASCII bytes are usage errors (2),
    // and for those nothing is sent.
    EXPECT_EQ(Sim("kv5820:pc=off", {"rename", "X1"}), 3);
    EXPECT_EQ(Sim("kv5820", {"rename", "seventeen chars!!"}), 2);
    EXPECT_EQ(Sim("kv5820", {"rename", "\xE6\x97\xA5"}), 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VarnelctlTest, SlotsAndDefaults)
{
    // KV4410 slot 2 is sent as 0x57 with 2; KV5820 slot 1 as 0x87 with 1. Slot 3 is out of range
    // for KV5820, so it is a usage error.
    ASSERT_EQ(Sim("kv4410", {"save-slot", "2"}), 0);
    EXPECT_EQ(Kv4410Command(Reports()[0]), std::pair(0x57, 2));
    ASSERT_EQ(Sim("kv5820", {"save-slot", "1"}), 0);
    EXPECT_EQ(Kv5820Command(Reports()[0]), std::pair(0x87, 1));
    EXPECT_EQ(Sim("kv5820", {"save-slot", "3"}), 2);

    // defaults sends one report with no status query, and its 13 bytes from offset 17 are compared
    // whole.
    ASSERT_EQ(Sim("kv5820", {"defaults"}), 0);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(reports[0].bytes.begin() + 17, reports[0].bytes.begin() + 30),
              (std::vector<std::uint8_t>{0x8A, 0xF9, 0x0C, 0x09, 0x8B, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(VarnelctlTest, SettingsFilesRoundTrip)
{
    const std::filesystem::path file = dir / "kv5820.ini";
    // The comment line and the section are kept. Virtical Margin=12 lands at byte 26 and Mirror
    // Image=3 at byte 28 of the whole-settings frame, after 0x8B at byte 21.
    std::ofstream(file) << "; kept\n[Page_Overlays]\nMirror Image=3\nVirtical Margin=12\n";
    ASSERT_EQ(Sim("kv5820", {"load-settings", file.string()}), 0) << err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);  // the status query, then the whole set
    EXPECT_EQ(std::vector<std::uint8_t>(reports[1].bytes.begin() + 21, reports[1].bytes.begin() + 30),
              (std::vector<std::uint8_t>{0x8B, 0, 0, 0, 0, 12, 0, 3, 0}));

    // Saving rewrites the same file. The comment and key order are kept, the values become the
    // box's (0 here), and Configuration=0 is added; rfind(..., 0) == 0 checks the prefix.
    ASSERT_EQ(Sim("kv5820:fw=10.16", {"save-settings", file.string()}), 0);
    std::ifstream saved(file);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("; kept\n[Page_Overlays]\nMirror Image=0\nVirtical Margin=0\n", 0), 0u);
    EXPECT_NE(text.find("Configuration=0"), std::string::npos);

    // A missing input file gives 1, names the file and sends nothing. A silent box leaves no file
    // behind, and a missing directory gives "settings not saved".
    EXPECT_EQ(Sim("kv5820", {"load-settings", (dir / "none.ini").string()}), 1);
    EXPECT_NE(err.str().find("none.ini"), std::string::npos);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Sim("kv5820:silent", {"save-settings", (dir / "silent.ini").string()}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "silent.ini"));
    EXPECT_EQ(Sim("kv5820", {"save-settings", (dir / "no" / "x.ini").string()}), 1);
    EXPECT_NE(err.str().find("settings not saved"), std::string::npos);
}

TEST_F(VarnelctlTest, SettingsFileDefaultsToTheWorkingDirectory)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // Without a path, save-settings writes userSettings_kv4410.ini in the working directory. The
    // old directory is restored before any EXPECT, so the process never stays inside dir, which
    // TearDown removes.
    std::filesystem::current_path(dir);
    const int saved = Sim("kv4410", {"save-settings"});
    const bool exists = std::filesystem::exists(dir / "userSettings_kv4410.ini");
    std::filesystem::current_path(before);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(exists);
}

TEST_F(VarnelctlTest, TraceGoesToStandardError)
{
    // --trace writes trace lines to err; without it, err stays empty.
    ASSERT_EQ(Sim("kv4410", {"--trace", "status"}), 0);
    EXPECT_NE(err.str().find("deviceCount = 1 \n"), std::string::npos);
    EXPECT_NE(err.str().find("send ret = 0 \n"), std::string::npos);
    ASSERT_EQ(Sim("kv4410", {"status"}), 0);
    EXPECT_EQ(err.str(), "");
}

// A replay stops at the first report the recording does not hold, and says
// where; the command then fails instead of claiming the change.
TEST_F(VarnelctlTest, AReplayThatStraysFromItsRecordingFailsSayingWhere)
{
    // A session recorded with --record replays cleanly for the same command.
    const std::string recording = (dir / "session.jsonl").string();
    ASSERT_EQ(Sim("kv4410", {"--record", recording, "set", "av-output", "PAL"}), 0) << err.str();
    ASSERT_EQ(Sim("replay:" + recording, {"set", "av-output", "PAL"}), 0) << err.str();
    EXPECT_EQ(out.str(), "KV4410 1: av-output set to PAL\n");

    // NTSC instead of PAL changes byte 18 of report 2 (the write): 0x00 is sent where 0x01 was
    // recorded. Nothing goes to out.
    EXPECT_EQ(Sim("replay:" + recording, {"set", "av-output", "NTSC"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(": report 2 differs from the recording at byte 18 (sent 0x00, recorded 0x01)\n"),
              std::string::npos)
        << err.str();

    // A recording path inside a missing directory and a replay of a missing file both fail with 1.
    EXPECT_EQ(Sim("kv4410", {"--record", (dir / "missing" / "x.jsonl").string(), "list"}), 1);
    EXPECT_NE(err.str().find("cannot write the recording"), std::string::npos) << err.str();
    EXPECT_EQ(Sim("replay:" + (dir / "missing.jsonl").string(), {"list"}), 1);
    EXPECT_NE(err.str().find("cannot read the recording"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace varnel
