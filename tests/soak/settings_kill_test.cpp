#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

#include "settings/kv4410_settings_file.h"
#include "support/concurrent_saves.h"
#include "support/soak_seed.h"

namespace varnel {
namespace {

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Kv4410State StateWith(std::uint8_t value)
{
    Kv4410State state;
    state.status.verticalMargin = value;
    state.status.horizontalMargin = value;
    state.status.outputFormat = value;
    return state;
}

// A settings file being saved when the process is killed is the old file or
// the new one, never a mix or a cut-off file.
TEST(SettingsSave, KilledMidSaveLeavesAWholeFile)
{
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / kKv4410Info.settingsFile;

    // Two settings sets whose files differ in length, written in turn.
    const Kv4410State first = StateWith(7);
    const Kv4410State second = StateWith(200);
    ASSERT_TRUE(SaveSettingsFile(path, second).Ok());
    const std::string secondText = Contents(path);
    ASSERT_TRUE(SaveSettingsFile(path, first).Ok());
    const std::string firstText = Contents(path);
    ASSERT_NE(firstText.size(), secondText.size());

    std::mt19937 random(testing::SoakSeed());
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (int i = 0;; ++i) {
                static_cast<void>(SaveSettingsFile(path, i % 2 == 0 ? second : first));
            }
        }
        usleep(static_cast<useconds_t>(200 + random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string text = Contents(path);
        ASSERT_TRUE(text == firstText || text == secondText) << "round " << round << ":\n" << text;
    }
    std::filesystem::remove_all(dir);
}

// Two programs saving into one file at once, two hundred times: no family's
// keys may go missing.
TEST(SettingsSave, TwoHundredSavesAtOnceLoseNoKey)
{
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("settings_concurrent_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(testing::LostConcurrentSaves(dir / "both.ini", 200), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace varnel
