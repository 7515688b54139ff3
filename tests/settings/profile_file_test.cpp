/*
 * Tests ProfileText, an in-memory INI-style text that reads values by section and key. It applies
 * updates as edits that keep every other byte as it was. ProfileByte turns a read value into a
 * byte the way a settings load does. ReadProfileFile and WriteProfileFile move whole texts to and
 * from disk. The fixture gives each test process its own empty directory, so leftover files can be
 * counted.
 */
#include "settings/profile_file.h"

#include <fstream>
#include <iterator>

#include <unistd.h>

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(ProfileText, ReadsLikeTheProfileFunctions)
{
    const ProfileText profile(
        "; a comment\n"
        "[Page_Audio]\n"
        "  audio embedding  =  2  \n"
        "Quoted=\"7\"\n"
        "Single='x y'\n"
        "Unbalanced=\"5\n"
        "Audio Embedding=9\n"
        "[page_audio]\n"
        "Late=1\n"
        "[Page_Overlays]\n"
        "Output Format=1\n"
        "#Hidden=4\n"
        "NoEquals\n");
    // Section and key names match without regard to case or surrounding blanks, and values are
    // trimmed. The later "Audio Embedding=9" is never reached because the first match wins.
    EXPECT_EQ(profile.Read("Page_Audio", "Audio Embedding"), "2");  // case, blanks, first match
    EXPECT_EQ(profile.Read(" PAGE_AUDIO ", "quoted"), "7");
    EXPECT_EQ(profile.Read("Page_Audio", "Single"), "x y");
    // Quotes are stripped only when they pair up; a lone opening quote stays in the value.
    EXPECT_EQ(profile.Read("Page_Audio", "Unbalanced"), "\"5");
    // A second "[page_audio]" header, differing only in case, starts a section that Read never
    // looks into.
    EXPECT_EQ(profile.Read("Page_Audio", "Late"), std::nullopt);           // only the first such section counts
    EXPECT_EQ(profile.Read("Page_Audio", "Output Format"), std::nullopt);  // keys stay in their section
    EXPECT_EQ(profile.Read("Page_Overlays", "Output Format"), "1");
    // Lines starting with ';' or '#' are comments, so "#Hidden" is no key, and a line without '='
    // is skipped too.
    EXPECT_EQ(profile.Read("Page_Overlays", "#Hidden"), std::nullopt);
    EXPECT_EQ(profile.Read("Page_Overlays", "NoEquals"), std::nullopt);
    EXPECT_EQ(profile.Read("Page_Func", "Configuration"), std::nullopt);
}

TEST(ProfileText, UpdateTouchesOnlyWhatItWrites)
{
    ProfileText profile(
        "; kept\r\n"
        "[Page_Audio]\r\n"
        "  Audio Embedding = 2\r\n"
        "Other Tool=yes\r\n"
        "\r\n"
        "[Somebody Else]\r\n"
        "x=1");
    // Only the text after '=' is replaced. The leading blanks, the key's spelling and the blank
    // before '=' stay, and the new value follows '=' directly.
    profile.Update("page_audio", "AUDIO EMBEDDING", "3");     // in place, original spelling kept
    // The new key goes after "Other Tool", ahead of the blank line that ends the section, and
    // copies the file's CRLF ending.
    profile.Update("Page_Audio", "Audio De-Embedding", "5");  // after the section's last key
    // A missing section is appended at the end, and the last line "x=1" first gains its line
    // ending.
    profile.Update("Page_Func", "Configuration", "1");        // new section at the end
    EXPECT_EQ(profile.Text(),
              "; kept\r\n"
              "[Page_Audio]\r\n"
              "  Audio Embedding =3\r\n"
              "Other Tool=yes\r\n"
              "Audio De-Embedding=5\r\n"
              "\r\n"
              "[Somebody Else]\r\n"
              "x=1\r\n"
              "[Page_Func]\r\n"
              "Configuration=1\r\n");
}

TEST(ProfileText, UpdateAddsAKeyToASectionWithoutKeysOrFinalNewline)
{
    ProfileText profile("[Page_Func]");
    profile.Update("Page_Func", "Configuration", "0");
    // With no line ending to copy, '\n' is used both after the lone header and for a text that
    // starts empty.
    EXPECT_EQ(profile.Text(), "[Page_Func]\nConfiguration=0\n");
    ProfileText empty;
    empty.Update("A", "k", "v");
    EXPECT_EQ(empty.Text(), "[A]\nk=v\n");
}

TEST(ProfileText, CarriageReturnsAloneEndLines)
{
    ProfileText profile("[A]\rk=1\rj=2");
    EXPECT_EQ(profile.Read("A", "k"), "1");
    EXPECT_EQ(profile.Read("a", "J"), "2");
    profile.Update("A", "k", "5");
    profile.Update("A", "m", "3");
    profile.Update("B", "n", "4");
    // A lone CR counts as a line end when reading, and added lines copy it.
    EXPECT_EQ(profile.Text(), "[A]\rk=5\rj=2\rm=3\r[B]\rn=4\r");
}

// Updates are kept as edits on the text read: added keys land under their
// own sections however the updates interleave, and a value changed twice
// shows its last value once.
TEST(ProfileText, InterleavedUpdatesLandWhereTheyBelong)
{
    ProfileText profile("; head\n[A]\nk=1\n; tail of A\n[B]\nx=0");
    profile.Update("C", "c1", "1");
    profile.Update("A", "a1", "2");
    profile.Update("D", "d1", "3");
    profile.Update("C", "c2", "4");
    profile.Update("B", "x", "9");
    profile.Update("B", "y", "8");
    profile.Update("A", "k", "7");
    profile.Update("C", "c1", "6");
    // Sections C and D appear in the order they were first updated. "c1", updated twice, appears
    // once with 6, and "a1" sits after "k" but before the comment that ends A.
    EXPECT_EQ(profile.Text(), "; head\n[A]\nk=7\na1=2\n; tail of A\n[B]\nx=9\ny=8\n[C]\nc1=6\nc2=4\n[D]\nd1=3\n");
    EXPECT_EQ(profile.Read("C", "c1"), "6");
    EXPECT_EQ(profile.Read("A", "a1"), "2");
}

TEST(ProfileByte, ConvertsLikeTheLoadDoes)
{
    const struct {
        std::optional<std::string> text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  42", 42},
        {"42%", 42},
        {"abc", 0},
        {"300", 44},
        {"-1", 255},
        {"12abc", 12},
        {"+7", 7},
        {"", 0},
        {std::nullopt, 0},
        {"- 4", 0},
        {"\t9", 9},
        {"12345678", 1234567 & 0xFF},  // eight digits: only seven are seen
        {"0000042", 42},
    };
    // Leading blanks and tabs are skipped, then an optional sign and up to seven digits are read,
    // and anything after ends the number. A missing value, or a sign not followed directly by a
    // digit, gives 0. The result wraps to a byte: "300" is 256 + 44, "-1" is 255, and "12345678"
    // is read as 1234567, which leaves 135.
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileByte(c.text), c.value) << (c.text ? *c.text : "(none)");
    }
}

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the directory after the process id keeps test processes run in parallel apart. It
        // is cleared first in case an earlier run left it.
        dir = std::filesystem::path(::testing::TempDir()) / ("profile_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

TEST_F(ProfileFileTest, MissingFileReadsAsEmptyAndIsCreatedByAWrite)
{
    const std::filesystem::path path = dir / "new.ini";
    const Result<ProfileText> profile = ReadProfileFile(path);
    ASSERT_TRUE(profile.Ok());
    EXPECT_EQ(profile->Text(), "");
    EXPECT_TRUE(WriteProfileFile(path, "[A]\nk=v\n").Ok());
    EXPECT_EQ(Contents(path), "[A]\nk=v\n");
    // Exactly one entry in the directory shows that the write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, EmptyFileReadsAsEmpty)
{
    const std::filesystem::path path = dir / "empty.ini";
    std::ofstream{path};
    const Result<ProfileText> profile = ReadProfileFile(path);
    ASSERT_TRUE(profile.Ok());
    EXPECT_EQ(profile->Text(), "");
    EXPECT_FALSE(ReadProfileFile(dir).Ok());  // a directory is no profile file
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFileAndSaysWhy)
{
    const Result<> noDirectory = WriteProfileFile(dir / "missing" / "x.ini", "text");
    ASSERT_FALSE(noDirectory.Ok());
    // The reason names the file, so the message tells which write failed.
    EXPECT_NE(noDirectory.Reason().find("x.ini"), std::string::npos);

    // A directory where the file should be cannot be replaced.
    const std::filesystem::path occupied = dir / "occupied.ini";
    std::filesystem::create_directory(occupied);
    std::ofstream(occupied / "inside") << "kept";
    EXPECT_FALSE(WriteProfileFile(occupied, "text").Ok());
    EXPECT_EQ(Contents(occupied / "inside"), "kept");
    // The single entry is the occupied directory itself, so no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, WriteReplacesTheWholeFileAndKeepsItsMode)
{
    const std::filesystem::path path = dir / "settings.ini";
    // The old text is longer than the new one, so a write that only overwrote in place would leave
    // its tail.
    std::ofstream(path) << "a much longer old text that must not leave a tail behind\n";
    // The mode is set to owner read and write only, and the test checks below that the replacement
    // keeps it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(WriteProfileFile(path, "short\n").Ok());
    EXPECT_EQ(Contents(path), "short\n");
#ifndef _WIN32  // Windows keeps no mode bits
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

}  // namespace
}  // namespace varnel
