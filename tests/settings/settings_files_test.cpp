/*
 * Tests saving and loading the settings file for the KV4410 and KV5820 state records.
 * SaveSettingsFile writes the block in force as fixed sections and keys: status in auto-apply,
 * pending in manual apply. It leaves every other line of an existing file alone. LoadSettingsFile
 * reads the apply mode first, fills the matching block through the same byte conversion as
 * ProfileByte, and reports whether anything was loaded. Each test works on userSettings.ini in a
 * per-process directory that the fixture clears before and after.
 */
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "settings/kv4410_settings_file.h"
#include "settings/kv5820_settings_file.h"

namespace varnel {
namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(::testing::TempDir()) / ("settings_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = dir / "userSettings.ini";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Contents() const
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::filesystem::path dir;
    std::filesystem::path path;
};

// This is the exact text a KV4410 save writes: sections in this order and keys spelt exactly so,
// "Virtical Margin" and "Horiznoal Margin" included, since loading reads those same spellings.
// "Output Format" appears in two sections and maps to two fields.
const char* const kKv4410Example =
    "[Page_Scale/Output]\n"
    "Output Format=3\n"
    "HDMI Output Type=0\n"
    "CVBS Output Type=1\n"
    "[Page_Audio]\n"
    "Audio De-Embedding=0\n"
    "Audio Embedding=2\n"
    "[Page_Overlays]\n"
    "Input Format=0\n"
    "Output Format=0\n"
    "AES/EBU Embedding=0\n"
    "AES/EBU De-Embedding=0\n"
    "Analog Embedding=0\n"
    "Analog De-Embedding=0\n"
    "Overlays Enable=2\n"
    "Virtical Margin=10\n"
    "Horiznoal Margin=5\n"
    "[Page_Func]\n"
    "Configuration=0\n";

TEST_F(SettingsFileTest, Kv4410SaveWritesTheExampleFile)
{
    Kv4410State state;
    state.status.outputFormat = 3;
    state.status.cvbsOutputType = 1;
    state.status.audioEmbedding = 2;
    state.status.overlaysEnable = 2;
    state.status.verticalMargin = 10;
    state.status.horizontalMargin = 5;
    state.pending.outputFormat = 99;  // not the block in force
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    EXPECT_EQ(Contents(), kKv4410Example);

    // Saving again changes nothing and adds no second copy.
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    EXPECT_EQ(Contents(), kKv4410Example);
}

// A tool without an apply mode of its own keeps the file's, and writes its
// own only into a file that has none.
TEST_F(SettingsFileTest, SaveCanKeepTheFilesApplyMode)
{
    Kv5820State state;  // "Auto Apply"
    state.status.verticalMargin = 12;
    std::ofstream(path, std::ios::binary) << "[Page_Func]\nConfiguration=1\n";
    // KeepFiles leaves the file's Configuration=1 while still writing the margin; a save in the
    // default mode then overwrites it with the state's own 0.
    EXPECT_TRUE(SaveSettingsFile(path, state, FileApplyMode::KeepFiles).Ok());
    EXPECT_NE(Contents().find("Configuration=1\n"), std::string::npos);
    EXPECT_NE(Contents().find("Virtical Margin=12\n"), std::string::npos);
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    EXPECT_NE(Contents().find("Configuration=0\n"), std::string::npos);

    std::filesystem::remove(path);
    // With no file there is no mode to keep, so the state's own mode is written.
    EXPECT_TRUE(SaveSettingsFile(path, state, FileApplyMode::KeepFiles).Ok());
    EXPECT_NE(Contents().find("Configuration=0\n"), std::string::npos);
}

TEST_F(SettingsFileTest, Kv4410SaveInManualApplyWritesPending)
{
    Kv4410State state;
    state.manualApply = 1;
    // overlayCvbsOutputType is saved under "AES/EBU Embedding". In manual apply the pending values
    // are written, so 77 wins over status's 11 and Configuration is 1.
    state.pending.overlayCvbsOutputType = 1;
    state.pending.verticalMargin = 77;
    state.status.verticalMargin = 11;
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    const std::string text = Contents();
    EXPECT_NE(text.find("AES/EBU Embedding=1\n"), std::string::npos);
    EXPECT_NE(text.find("Virtical Margin=77\n"), std::string::npos);
    EXPECT_NE(text.find("Configuration=1\n"), std::string::npos);
}

TEST_F(SettingsFileTest, SaveKeepsWhatOtherToolsAdded)
{
    Write("# written by hand\n[Page_Overlays]\nVirtical Margin=1\nNote=keep me\n[Elsewhere]\nk=v\n");
    Kv4410State state;
    state.status.verticalMargin = 42;
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    const std::string text = Contents();
    // rfind at 0 checks that the file still starts with the hand-written lines, with the margin
    // replaced in place and "Note" kept. The missing sections follow "[Elsewhere]" at the end, and
    // the old value 1 is gone.
    EXPECT_EQ(text.rfind("# written by hand\n[Page_Overlays]\nVirtical Margin=42\nNote=keep me\n", 0), 0u);
    EXPECT_NE(text.find("[Elsewhere]\nk=v\n[Page_Scale/Output]\n"), std::string::npos);
    EXPECT_EQ(text.find("Virtical Margin=1\n"), std::string::npos);
}

TEST_F(SettingsFileTest, Kv4410LoadConvertsEachValue)
{
    Write(
        "[Page_Overlays]\n"
        "Virtical Margin=  42\n"
        "Horiznoal Margin=42%\n"
        "Overlays Enable=abc\n"
        "Output Format=1\n"
        "[Page_Scale/Output]\n"
        "Output Format=300\n"
        "HDMI Output Type=-1\n"
        "CVBS Output Type=12345678\n"
        "[Page_Audio]\n"
        "Audio De-Embedding=12abc\n");
    Kv4410State state;
    state.status.audioEmbedding = 3;  // missing from the file: loads as 0
    const SettingsLoad load = LoadSettingsFile(path, state);
    EXPECT_EQ(load.status, LoadStatus::Loaded);
    EXPECT_FALSE(load.modeChanged);
    EXPECT_EQ(state.status.verticalMargin, 42);
    EXPECT_EQ(state.status.horizontalMargin, 42);
    // "abc" holds no digits and loads as 0.
    EXPECT_EQ(state.status.overlaysEnable, 0);
    EXPECT_EQ(state.status.overlayOutputFormat, 1);  // the overlays section's own "Output Format"
    // 300 wraps to 44, -1 to 255, and "12345678" is cut to seven digits, 1234567, which leaves
    // 135.
    EXPECT_EQ(state.status.outputFormat, 44);
    EXPECT_EQ(state.status.hdmiOutputType, 255);
    EXPECT_EQ(state.status.cvbsOutputType, 1234567 & 0xFF);
    EXPECT_EQ(state.status.audioDeEmbedding, 12);
    EXPECT_EQ(state.status.audioEmbedding, 0);
}

TEST_F(SettingsFileTest, MisspeltKeysAreTheOnesRead)
{
    // Only the file's own spellings are read, so these correctly spelt keys are ignored. The
    // missing keys load as 0, overwriting the 9, while "Overlays Enable" makes the file count as
    // holding settings.
    Write("[Page_Overlays]\nVertical Margin=42\nHorizontal Margin=43\nOverlays Enable=1\n");
    Kv4410State state;
    state.status.verticalMargin = 9;
    LoadSettingsFile(path, state);
    EXPECT_EQ(state.status.verticalMargin, 0);
    EXPECT_EQ(state.status.horizontalMargin, 0);
}

TEST_F(SettingsFileTest, LoadReadsTheModeFirstAndFillsItsBlock)
{
    Write("[Page_Func]\nConfiguration=1\n[Page_Audio]\nAudio Embedding=3\n");
    Kv4410State state;
    state.status.audioEmbedding = 1;
    const SettingsLoad load = LoadSettingsFile(path, state);
    // Configuration=1 turns on manual apply, so the file's values go to pending and status keeps
    // its 1; modeChanged reports the switch.
    EXPECT_TRUE(load.modeChanged);
    EXPECT_EQ(state.manualApply, 1);
    EXPECT_EQ(state.pending.audioEmbedding, 3);
    EXPECT_EQ(state.status.audioEmbedding, 1);

    // Back in auto mode, status takes 2 and pending keeps the 3 from the earlier load.
    Write("[Page_Func]\nConfiguration=0\n[Page_Audio]\nAudio Embedding=2\n");
    EXPECT_TRUE(LoadSettingsFile(path, state).modeChanged);
    EXPECT_EQ(state.manualApply, 0);
    EXPECT_EQ(state.status.audioEmbedding, 2);
    EXPECT_EQ(state.pending.audioEmbedding, 3);
}

TEST_F(SettingsFileTest, ModeIsAutoOrManualOnly)
{
    Kv5820State state;
    // The mode is the value read as a byte, and any nonzero byte means manual: "256" wraps to 0
    // (auto), "-1" to 255 (manual), and "x" reads as 0. "Screen Freeze" gives each file a KV5820
    // setting so the load counts as Loaded.
    for (const auto& [text, mode] : {std::pair{"5", 1}, std::pair{"256", 0}, std::pair{"-1", 1}, std::pair{"x", 0}}) {
        Write(std::string("[Page_Func]\nConfiguration=") + text + "\n[Page_Overlays]\nScreen Freeze=0\n");
        ASSERT_EQ(LoadSettingsFile(path, state).status, LoadStatus::Loaded) << text;
        EXPECT_EQ(state.manualApply, mode) << text;
    }
}

// Loading zeros from a file that holds nothing would wipe the box.
TEST_F(SettingsFileTest, MissingFileOrOneWithoutSettingsChangesNothing)
{
    Kv4410State state;
    state.manualApply = 1;
    state.pending.verticalMargin = 5;
    state.status.verticalMargin = 6;
    const Kv4410State before = state;
    // A missing file is reported as NoFile, and the whole state, mode included, stays as it was.
    EXPECT_EQ(LoadSettingsFile(dir / "none.ini", state).status, LoadStatus::NoFile);
    EXPECT_EQ(state, before);

    Write("[Page_Func]\nConfiguration=0\n[Page_Overlays]\nMirror Image=3\n");  // a KV5820 key only
    // Mirror Image is no KV4410 key and Configuration alone does not count, so nothing is applied,
    // not even the file's mode 0.
    EXPECT_EQ(LoadSettingsFile(path, state).status, LoadStatus::NoSettings);
    EXPECT_EQ(state, before);

    Write("\xFF\xFE[\0P\0");
    // The loader refuses this text as UTF-16, says so in its reason, and changes nothing.
    const SettingsLoad unreadable = LoadSettingsFile(path, state);
    EXPECT_EQ(unreadable.status, LoadStatus::Unreadable);
    EXPECT_NE(unreadable.reason.find("UTF-16"), std::string::npos);
    EXPECT_EQ(state, before);
}

TEST_F(SettingsFileTest, Kv5820SaveWritesItsRowsInOrder)
{
    Kv5820State state;
    // Eleven values are given in aggregate order, and the file holds rows for eight of them.
    state.status = Kv5820Settings{10, 17, 61, 5, 1, 1, 1, 10, 20, 3, 0};
    EXPECT_TRUE(SaveSettingsFile(path, state).Ok());
    EXPECT_EQ(Contents(),
              "[Page_Scale/Output]\n"
              "Output Format=5\n"
              "Output Source From=1\n"
              "Audio Source From=1\n"
              "[Page_Overlays]\n"
              "Overlays Enable=1\n"
              "Virtical Margin=10\n"
              "Horiznoal Margin=20\n"
              "Mirror Image=3\n"
              "Screen Freeze=0\n"
              "[Page_Func]\n"
              "Configuration=0\n");

    Kv5820State loaded;
    loaded.status.versionLow = 16;
    loaded.status.inputFormat = 49;
    LoadSettingsFile(path, loaded);
    // Loading leaves the version bytes and input format as they were, since the file has no rows
    // for them; versionHigh stays 0 from the fresh record.
    EXPECT_EQ(loaded.status, (Kv5820Settings{0, 16, 49, 5, 1, 1, 1, 10, 20, 3, 0}));  // version and input kept
}

TEST_F(SettingsFileTest, FailedSaveReportsAndKeepsTheFile)
{
    Kv5820State state;
    EXPECT_FALSE(SaveSettingsFile(dir / "missing" / "x.ini", state).Ok());
    // A directory in the file's place cannot be replaced, and the failed save leaves it a
    // directory.
    std::filesystem::create_directory(path);  // a directory in the file's place
    EXPECT_FALSE(SaveSettingsFile(path, state).Ok());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace varnel
