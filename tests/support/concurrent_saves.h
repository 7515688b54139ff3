#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/kv4410_settings_file.h"
#include "settings/kv5820_settings_file.h"

namespace varnel::testing {

// Two processes save into one settings file at the same moment, one the
// KV4410 settings and one the KV5820 settings, `rounds` times over a fresh
// file. Returns in how many rounds a family's keys were missing afterwards.
inline int LostConcurrentSaves(const std::filesystem::path& file, int rounds)
{
    Kv4410State kv4410;
    kv4410.status.hdmiOutputType = 3;
    Kv5820State kv5820;
    kv5820.status.mirrorImage = 2;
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
                const bool saved = k == 0 ? SaveSettingsFile(file, kv4410).Ok() : SaveSettingsFile(file, kv5820).Ok();
                std::_Exit(saved ? 0 : 1);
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
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!bothSaved || text.find("HDMI Output Type=3") == std::string::npos ||
            text.find("Mirror Image=2") == std::string::npos) {
            ++lost;
        }
    }
    return lost;
}

}  // namespace varnel::testing
