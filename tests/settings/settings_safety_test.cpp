// Settings files never lose data: bounds, locks, links, encodings and the
// atomic replace.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "settings/atomic_file.h"
#include "settings/kv4410_settings_file.h"
#include "settings/kv5820_settings_file.h"
#include "support/concurrent_saves.h"

#include "support/sanitizers.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;

class SettingsSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) / ("settings_safety_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Gives readonly.ini full owner permissions back before remove_all clears the directory. The
    // error_code overload keeps a missing file from throwing.
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dir / "readonly.ini", fs::perms::owner_all, ignored);
        fs::remove_all(dir);
    }

    static std::string Contents(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir;
};

TEST_F(SettingsSafetyTest, AFileAboveTheBoundIsRefusedBeforeItIsRead)
{
    const fs::path big = dir / "big.ini";
    Write(big, "[Page_Overlays]\nVirtical Margin=12\n");
    // The file is stretched to 20 MiB, 20971520 bytes, by padding after its two real lines.
    fs::resize_file(big, 20 * 1024 * 1024);
#ifdef VARNEL_HEAP_MEASURED
    // With glibc's mallinfo2, uordblks is the heap in use. The read must grow it by under 64 KiB,
    // so the file is refused from its size without being loaded.
    const std::size_t before = mallinfo2().uordblks;
#endif
    const Result<ProfileText> read = ReadProfileFile(big);
#ifdef VARNEL_HEAP_MEASURED
    EXPECT_LT(mallinfo2().uordblks, before + 64 * 1024);  // nothing of the file was held
#endif
    ASSERT_FALSE(read.Ok());
    // The reason quotes the file name and its size in bytes.
    EXPECT_NE(read.Reason().find("big.ini: it holds 20971520 bytes"), std::string::npos) << read.Reason();

    Kv4410State state;
    state.status.verticalMargin = 7;
    // Both load and save refuse the file, so the state keeps its 7 and the file keeps its size.
    EXPECT_EQ(LoadSettingsFile(big, state).status, LoadStatus::Unreadable);
    EXPECT_EQ(state.status.verticalMargin, 7);
    EXPECT_FALSE(SaveSettingsFile(big, state).Ok());
    EXPECT_EQ(fs::file_size(big), 20u * 1024 * 1024);
}

TEST_F(SettingsSafetyTest, SavesAtOnceIntoOneFileKeepEveryFamilysKeys)
{
    // Saves of both families into both.ini at once must each keep the other's keys, and the
    // helper's count of lost saves must be zero.
    EXPECT_EQ(testing::LostConcurrentSaves(dir / "both.ini", 20), 0);
}

TEST_F(SettingsSafetyTest, ADanglingLinkStaysALinkAndItsTargetIsMade)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links on Windows need a privilege that a user's program does not have";
#endif
    fs::create_directory(dir / "other");
    // The link points at a file that does not exist yet, inside a folder that does.
    fs::create_symlink("other/missing.ini", dir / "d.ini");
    Kv5820State state;
    state.status.mirrorImage = 2;
    // Saving writes through the link and creates its target rather than replacing the link with a
    // regular file.
    ASSERT_TRUE(SaveSettingsFile(dir / "d.ini", state).Ok());
    EXPECT_TRUE(fs::is_symlink(dir / "d.ini"));
    EXPECT_NE(Contents(dir / "other" / "missing.ini").find("Mirror Image=2\n"), std::string::npos);

    // The target's folder does not exist, so the save fails, its reason names the link's target,
    // and the link is left in place.
    fs::create_symlink("nowhere/x.ini", dir / "e.ini");
    const Result<> saved = SaveSettingsFile(dir / "e.ini", state);
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.Reason().find("nowhere/x.ini, in a folder that does not exist"), std::string::npos)
        << saved.Reason();
    EXPECT_TRUE(fs::is_symlink(dir / "e.ini"));
}

TEST_F(SettingsSafetyTest, AUtf8MarkIsReadPastAndKept)
{
    const fs::path file = dir / "marked.ini";
    Write(file, "\xEF\xBB\xBF[Page_Overlays]\r\nVirtical Margin=12\r\n");
    Kv5820State state;
    // The UTF-8 mark at the start does not hide the first section header.
    ASSERT_EQ(LoadSettingsFile(file, state).status, LoadStatus::Loaded);
    EXPECT_EQ(state.status.verticalMargin, 12);
    ASSERT_TRUE(SaveSettingsFile(file, state).Ok());
    const std::string text = Contents(file);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[Page_Overlays]\r\nVirtical Margin=12\r\n", 0), 0u) << text;
    // The save updates the existing section instead of appending a second one, and the mark stays
    // at the front.
    EXPECT_EQ(text.find("[Page_Overlays]"), text.rfind("[Page_Overlays]"));  // one section, not two
}

TEST_F(SettingsSafetyTest, Utf16FilesAreRefusedAndLeftAlone)
{
    const fs::path file = dir / "wide.ini";
    // The explicit length of 26 is needed because the text holds NUL bytes that would otherwise
    // end the string.
    const std::string utf16("\xFF\xFE[\0P\0a\0g\0e\0_\0F\0u\0n\0c\0]\0\r\0\n\0", 26);
    Write(file, utf16);
    Kv4410State state;
    const Result<> saved = SaveSettingsFile(file, state);
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.Reason().find("UTF-16"), std::string::npos) << saved.Reason();
    // The refused save leaves the bytes exactly as they were.
    EXPECT_EQ(Contents(file), utf16);
}

TEST_F(SettingsSafetyTest, AReadOnlyFileIsRefusedAndKept)
{
    const fs::path file = dir / "readonly.ini";
    Write(file, "[Page_Func]\nConfiguration=1\n");
    // Owner and group may read, and no one has the write bit.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    Kv4410State state;
    const Result<> saved = SaveSettingsFile(file, state);
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.Reason().find("readonly.ini: the file is read-only"), std::string::npos) << saved.Reason();
    EXPECT_EQ(Contents(file), "[Page_Func]\nConfiguration=1\n");
}

TEST_F(SettingsSafetyTest, TheTemporaryFileHasItsPermissionsFromTheStart)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no mode bits: a new file takes its folder's permissions";
#else
    // A umask of 0 means the created file's mode comes only from what CreateBeside asks for, and
    // the old mask is restored right after.
    const mode_t mask = ::umask(0);  // nothing taken away: only the mode asked for keeps others out
    Result<TemporaryFile> temporary = TemporaryFile::CreateBeside(dir / "settings.ini", fs::perms(0600));
    ::umask(mask);
    ASSERT_TRUE(temporary.Ok()) << temporary.Reason();
    struct stat made {};
    ASSERT_EQ(::stat(temporary->Path().c_str(), &made), 0);
    // Only permission and special bits are compared, masking out the file-type bits of st_mode.
    EXPECT_EQ(made.st_mode & 07777, 0600u);
    // The temporary file sits in the same directory as its target, and its name is at most 16
    // characters.
    EXPECT_EQ(temporary->Path().parent_path(), dir);
    EXPECT_LE(temporary->Path().filename().string().size(), 16u);
#endif
}

TEST_F(SettingsSafetyTest, AFileNameOfTheLongestLengthStillSaves)
{
    // The name is close to the 255-byte limit of common file systems, and saving must still create
    // the file.
    const fs::path file = dir / (std::string(247, 'n') + ".ini");  // 251 bytes
    Kv4410State state;
    EXPECT_TRUE(SaveSettingsFile(file, state).Ok());
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace varnel
