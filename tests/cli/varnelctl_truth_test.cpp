// varnelctl says what happened and nothing else, and never loses a box's name.
#include <gtest/gtest.h>

#include "cli/varnelctl_fixture.h"

namespace varnel {
namespace {

using testing::FileText;
using testing::VarnelctlTest;

// The box's own refusal text, expected word for word in err.
const char* const kDipSwitches = "Please set DIP switches to \"Controls-PC\".";

TEST_F(VarnelctlTest, WritesTheBoxIgnoredExitThree)
{
    const std::filesystem::path file = dir / "settings.ini";
    std::ofstream(file) << "[Page_Overlays]\nVirtical Margin=12\n";
    // Four writing commands, each tried on both families.
    const std::vector<std::vector<std::string>> commands{{"set", "output-format", "1080p59.94"},
                                                         {"set", "vertical-margin", "40"},
                                                         {"defaults"},
                                                         {"load-settings", file.string()}};
    for (const char* family : {"kv4410", "kv5820"}) {
        for (const std::vector<std::string>& command : commands) {
            // A box away from its defaults, so that every command has something to change.
            const std::string spec = std::string(family) + ":pc=off:settings=0.1.2.1.1.1.20.5";
            EXPECT_EQ(Sim(spec, command), 3) << family << " " << command[0] << ": " << err.str();
            EXPECT_NE(err.str().find(kDipSwitches), std::string::npos) << family << " " << command[0];
            EXPECT_EQ(out.str(), "") << family << " " << command[0];
        }
    }
    // On a box that takes commands, the same say what the box now shows.
    ASSERT_EQ(Sim("kv5820", {"load-settings", file.string()}), 0) << err.str();
    // Success is claimed only together with the box showing the loaded settings.
    EXPECT_EQ(out.str(), "KV5820 1: settings loaded from " + file.string() + " and sent, and the box shows them\n");
}

// On a box that ignores writes but is already at its defaults, defaults exits 0 because the box
// already shows what was sent.
TEST_F(VarnelctlTest, DefaultsOnABoxIgnoringWritesThatIsAtItsDefaults)
{
    // Nothing to change: the box shows what was sent, so nothing is claimed falsely.
    EXPECT_EQ(Sim("kv4410:pc=off", {"defaults"}), 0) << err.str();
}

TEST_F(VarnelctlTest, CustomSlotsSayTheirAnswerCannotShowTheOutcome)
{
    // Saving to a custom slot reports only that the box was asked.
    ASSERT_EQ(Sim("kv5820", {"save-slot", "2"}), 0);
    EXPECT_EQ(out.str(),
              "KV5820 1: asked the box to store its settings in custom slot 2 (its answer cannot show whether it "
              "did)\n");
}

TEST_F(VarnelctlTest, CheckLeavesLongNamesAloneAndSaysWhenTheBoxHasGone)
{
    for (const char* family : {"kv4410", "kv5820"}) {
        // A 200-character name is refused by check with exit 1. Only the status query is logged,
        // so the box's name was not overwritten.
        const std::string name = "T" + std::string(199, 'x');
        EXPECT_EQ(Sim(std::string(family) + ":name=" + name, {"check"}), 1) << family;
        EXPECT_NE(err.str().find("not checked: the box's name is too long"), std::string::npos) << err.str();
        EXPECT_EQ(Reports().size(), 1u) << family;  // the status query; no name was written
    }
    // On a KV5820 a 127-character name is still checked, with four reports as usual.
    EXPECT_EQ(Sim("kv5820:name=T" + std::string(126, 'x'), {"check"}), 0) << err.str();
    EXPECT_EQ(Reports().size(), 4u);

    // unplug=2 makes the box go during the check, and the message says so on one line.
    EXPECT_EQ(Sim("kv4410:unplug=2", {"check"}), 1);
    EXPECT_EQ(err.str(), "varnelctl: PC-control check: the box has gone; check that it is still plugged in\n");
}

TEST_F(VarnelctlTest, RenameRefusesWhatANameCannotHold)
{
    for (const char* family : {"kv4410", "kv5820"}) {
        // '#' is refused on both families with exit 2 before anything is sent.
        EXPECT_EQ(Sim(family, {"rename", "A#B"}), 2) << family;
        EXPECT_EQ(err.str(), "varnelctl: \"A#B\" holds '#', which ends a name in the box's answer; leave it out\n");
        EXPECT_TRUE(Reports().empty()) << family;
    }
    // A newline counts as a control character, and the message shows it escaped as \n.
    EXPECT_EQ(Sim("kv4410", {"rename", "two\nlines"}), 2);
    EXPECT_EQ(err.str(),
              "varnelctl: \"two\\nlines\" holds a control character; use letters, digits, blanks and "
              "punctuation\n");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VarnelctlTest, SaveSettingsKeepsTheFilesApplyMode)
{
    const std::filesystem::path file = dir / "manual.ini";
    // The file asks for Configuration=1. save-settings must keep that and write no
    // Configuration=0.
    std::ofstream(file) << "[Page_Func]\nConfiguration=1\n";
    ASSERT_EQ(Sim("kv4410", {"save-settings", file.string()}), 0) << err.str();
    const std::string text = FileText(file);
    EXPECT_NE(text.find("Configuration=1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Configuration=0"), std::string::npos) << text;
}

TEST_F(VarnelctlTest, ErrorsStayOneLine)
{
    // The path holds a newline, which the message escapes so that it stays one line.
    EXPECT_EQ(Sim("kv4410", {"load-settings", (dir / "a\nb.ini").string()}), 1);
    const std::string message = err.str();
    EXPECT_NE(message.find("a\\nb.ini"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(VarnelctlTest, LoadsThatFindNothingSendNothing)
{
    const std::filesystem::path empty = dir / "empty.ini";
    // A file holding only [Page_Func] has no KV4410 settings, so the load fails with 1 and sends
    // nothing.
    std::ofstream(empty) << "[Page_Func]\nConfiguration=1\n";
    EXPECT_EQ(Sim("kv4410", {"load-settings", empty.string()}), 1);
    EXPECT_EQ(err.str(), "varnelctl: " + empty.string() + " holds no KV4410 settings; nothing was loaded or sent\n");
    EXPECT_TRUE(Reports().empty());

    const std::filesystem::path big = dir / "big.ini";
    std::ofstream(big) << "[Page_Overlays]\nVirtical Margin=12\n";
    // resize_file pads the file with zero bytes to 20 × 1024 × 1024 = 20971520 bytes. Loading it
    // is refused with that size in the message.
    std::filesystem::resize_file(big, 20 * 1024 * 1024);
    EXPECT_EQ(Sim("kv5820", {"load-settings", big.string()}), 1);
    EXPECT_NE(err.str().find("big.ini: it holds 20971520 bytes"), std::string::npos) << err.str();
    EXPECT_TRUE(Reports().empty());
    // save-settings on the oversized file fails and leaves its size unchanged.
    EXPECT_EQ(Sim("kv5820", {"save-settings", big.string()}), 1);
    EXPECT_EQ(std::filesystem::file_size(big), 20u * 1024 * 1024);
}

}  // namespace
}  // namespace varnel
