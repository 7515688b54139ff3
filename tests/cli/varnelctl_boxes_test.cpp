// How varnelctl picks its boxes and speaks: --device, list, --version, usage.
#include <gtest/gtest.h>

#include "cli/varnelctl_fixture.h"

namespace varnel {
namespace {

using testing::Report;
using testing::VarnelctlTest;

// Families alternate and each name is unique, so a name picks exactly one box: C is the third box,
// a KV4410.
const char* const kFourBoxes = "kv4410:name=A,kv5820:name=B,kv4410:name=C,kv5820:name=D";

TEST_F(VarnelctlTest, DeviceAllRunsOnEveryBoxAndReportsEachInOrder)
{
    ASSERT_EQ(Sim(kFourBoxes, {"--device", "all", "set", "overlays", "OFF"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "KV4410 1: overlays set to OFF\nKV5820 2: overlays set to OFF\n"
              "KV4410 3: overlays set to OFF\nKV5820 4: overlays set to OFF\n");
    std::vector<int> perBox(4, 0);
    for (const Report& report : Reports()) {
        // Report numbers are 1-based, hence the minus one.
        ++perBox[static_cast<std::size_t>(report.box - 1)];
    }
    EXPECT_EQ(perBox, (std::vector<int>{2, 2, 2, 2}));  // a status query and the setting, each

    // The exit status is the worst of the boxes'; each failure names its box.
    EXPECT_EQ(
        Sim("kv4410:name=A,kv5820:pc=off,kv4410:silent,kv5820:name=D", {"--device", "all", "set", "overlays", "OFF"}),
        3);
    // The pc=off box answers the status query but not the write, and the silent box fails at its
    // status query, so only boxes 1 and 4 print a success line.
    EXPECT_EQ(out.str(), "KV4410 1: overlays set to OFF\nKV5820 4: overlays set to OFF\n");
    EXPECT_NE(err.str().find("varnelctl: KV5820 2: overlays: the box answered but did not take it"), std::string::npos);
    EXPECT_NE(err.str().find("varnelctl: KV4410 3: status query: the box did not answer"), std::string::npos);

    ASSERT_EQ(Sim(kFourBoxes, {"--device", "all", "status", "--json"}), 0);
    const std::string documents = out.str();
    // Four boxes, four newlines: each box's JSON document sits on one line of its own.
    EXPECT_EQ(std::count(documents.begin(), documents.end(), '\n'), 4);  // one JSON document a line
}

TEST_F(VarnelctlTest, DeviceByNameOrPath)
{
    // Picking by name: only box C gets the setting, and it is reported under its index.
    ASSERT_EQ(Sim(kFourBoxes, {"--device", "C", "set", "av-output", "PAL"}), 0) << err.str();
    EXPECT_EQ(out.str(), "KV4410 3: av-output set to PAL\n");
    // The path instance part "2a4c01" belongs to index 1, so this reaches the second box, a
    // KV5820.
    ASSERT_EQ(Sim(kFourBoxes,
                  {"--device", "\\\\?\\hid#vid_2ee4&pid_001b#7&2a4c01&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                   "set", "freeze", "ON"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "KV5820 2: freeze set to ON\n");

    // Two boxes sharing a name are refused with status 2 instead of both being chosen.
    EXPECT_EQ(Sim("kv4410:name=A,kv5820:name=A", {"--device", "A", "status"}), 2);
    EXPECT_EQ(err.str(), "varnelctl: 2 boxes are named \"A\"; pick one by its index or its path (see list)\n");
}

TEST_F(VarnelctlTest, DeviceValuesThatNameNoBox)
{
    const struct {
        const char* device;
        int status;
        const char* message;
    } cases[] = {
        {"0", 2, "varnelctl: --device 0: boxes count from 1; use a box's index, its name, its path, or all\n"},
        {"-1", 2, "varnelctl: --device -1: boxes count from 1; use a box's index, its name, its path, or all\n"},
        {"abc", 1,
         "varnelctl: no box \"abc\" among 1 box: --device takes a box's index (1..1), its name, its path, or all\n"},
        {"3", 1, "varnelctl: no box 3: the scan found 1 box\n"},
        {"99999999999999999999", 1, "varnelctl: no box 99999999999999999999: the scan found 1 box\n"},
    };
    // Zero and negative numbers are usage errors with status 2, while a name that matches nothing
    // or an index past the scan gives status 1; even a number too long for any integer is answered
    // as a missing box.
    for (const auto& c : cases) {
        EXPECT_EQ(Sim("kv4410", {"--device", c.device, "status"}), c.status) << c.device;
        EXPECT_EQ(err.str(), c.message) << c.device;
    }
}

TEST_F(VarnelctlTest, ListShowsNamesAndAsJsonEveryField)
{
    ASSERT_EQ(Sim("kv4410:name=Studio A,kv5820:fw=10.16", {"list", "--json"}), 0) << err.str();
    const std::string json = out.str();
    for (const char* field :
         {"\"index\": 2", "\"family\": \"KV5820\"", "\"model\": \"MX-7701\"", "\"name\": \"Studio A\"",
          "\"firmware\": \"Ver 1.0.1.6\"", "\"port\": null", "\"path\": \"\\\\\\\\?\\\\hid#vid_2ee4&pid_001a"}) {
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
    }
    // A silent box still appears in the list, marked "(no answer)", and the failed query makes the
    // exit status 1.
    EXPECT_EQ(Sim("kv4410:name=A,kv5820:silent", {"list"}), 1);
    EXPECT_NE(out.str().find("2 KV5820 2ee4:001b (no answer) "), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("varnelctl: KV5820 2: status query: the box did not answer"), std::string::npos);
}

TEST_F(VarnelctlTest, BoxesThatCannotBeOpenedAreNamedWithTheUdevRule)
{
    // A denied box makes list fail, and the message points at the udev rule file.
    EXPECT_EQ(Sim("kv4410:denied", {"list"}), 1);
    EXPECT_NE(err.str().find("cannot be opened (Permission denied); install the udev rule "
                             "packaging/70-varnel-boxes.rules"),
              std::string::npos)
        << err.str();
}

TEST_F(VarnelctlTest, VersionHelpAndUnknownWords)
{
    ASSERT_EQ(Run({"--version"}), 0);
    // rfind with a start of 0 tests only for the prefix, whatever version follows.
    EXPECT_EQ(out.str().rfind("varnelctl 1.", 0), 0u) << out.str();

    ASSERT_EQ(Run({"set", "--help"}), 0);
    // The help for set lists each setting's values, the margin range and the older-firmware list.
    for (const char* text : {"hdmi-color-space: \"RGB 4:4:4\"", "image-flip: \"Normal\"", "vertical-margin: 0..100",
                             "older firmware: \"Follow Input\", \"1080p60\", \"1080p50\""}) {
        EXPECT_NE(out.str().find(text), std::string::npos) << text;
    }

    // Unknown commands, unknown options and an empty argument list are all usage errors, with
    // status 2.
    EXPECT_EQ(Run({"bogus"}), 2);
    EXPECT_EQ(err.str(), "varnelctl: unknown command \"bogus\" (see varnelctl --help)\n");
    EXPECT_EQ(Run({"--bogus", "status"}), 2);
    EXPECT_EQ(err.str(), "varnelctl: unknown option \"--bogus\" (see varnelctl --help)\n");
    EXPECT_EQ(Run({}), 2);
    EXPECT_NE(err.str().find("a command is needed"), std::string::npos);
}

}  // namespace
}  // namespace varnel
