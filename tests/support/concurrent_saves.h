#pragma once

#ifdef _WIN32
#include <atomic>
#include <thread>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/kv4410_settings_file.h"
#include "settings/kv5820_settings_file.h"

namespace varnel::testing {

namespace concurrent_saves {

inline bool SavedKeys(const std::filesystem::path& file)
{
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text.find("HDMI Output Type=3") != std::string::npos && text.find("Mirror Image=2") != std::string::npos;
}

inline bool SaveOneFamily(const std::filesystem::path& file, int family)
{
    Kv4410State kv4410;
    kv4410.status.hdmiOutputType = 3;
    Kv5820State kv5820;
    kv5820.status.mirrorImage = 2;
    return family == 0 ? SaveSettingsFile(file, kv4410).Ok() : SaveSettingsFile(file, kv5820).Ok();
}

}  // namespace concurrent_saves

#ifdef _WIN32
// Two threads save into one settings file at the same moment, one the KV4410
// settings and one the KV5820 settings, `rounds` times over a fresh file
// (Windows locks a file per handle, so threads contend as processes do).
// Returns in how many rounds a family's keys were missing afterwards.
inline int LostConcurrentSaves(const std::filesystem::path& file, int rounds)
{
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::remove(file);
        std::atomic<bool> go{false};
        std::atomic<int> saved{0};
        std::thread savers[2];
        for (int k = 0; k < 2; ++k) {
            savers[k] = std::thread([&, k] {
                while (!go) {
                    std::this_thread::yield();
                }
                saved += concurrent_saves::SaveOneFamily(file, k) ? 1 : 0;
            });
        }
        go = true;
        for (std::thread& saver : savers) {
            saver.join();
        }
        if (saved != 2 || !concurrent_saves::SavedKeys(file)) {
            ++lost;
        }
    }
    return lost;
}
#else
// Two processes save into one settings file at the same moment, one the
// KV4410 settings and one the KV5820 settings, `rounds` times over a fresh
// file. Returns in how many rounds a family's keys were missing afterwards.
inline int LostConcurrentSaves(const std::filesystem::path& file, int rounds)
{
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::remove(file);
        int start[2];
        if (::pipe(start) != 0) {
            return rounds;
        }
        pid_t children[2];
        for (int k = 0; k < 2; ++k) {
            children[k] = ::fork();
            if (children[k] == 0) {
                ::close(start[1]);
                char go = 0;
                static_cast<void>(::read(start[0], &go, 1));  // both go when the parent lets go
                std::_Exit(concurrent_saves::SaveOneFamily(file, k) ? 0 : 1);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        bool bothSaved = true;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            bothSaved = bothSaved && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (!bothSaved || !concurrent_saves::SavedKeys(file)) {
            ++lost;
        }
    }
    return lost;
}
#endif

}  // namespace varnel::testing
