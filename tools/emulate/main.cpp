// Runs a program with converter boxes emulated at the kernel boundary, so that
// varnel and varnelctl reach them through their real hidapi backend:
//   varnel-emulate SPEC [--log FILE] -- COMMAND [ARG...]
// SPEC is the text --simulate takes. The boxes live in this process; COMMAND
// runs as its child, both with libumockdev-preload loaded, and its exit
// status is this program's.

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "emulation/emulated_boxes.h"
#include "sim/sim_spec.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitCannotRun = 127;
constexpr const char* kPreload = "libumockdev-preload.so.0";

const char* const kUsage =
    "usage: varnel-emulate SPEC [--log FILE] -- COMMAND [ARG...]\n"
    "Runs COMMAND with the boxes of SPEC (as --simulate takes it, e.g. \"kv4410,kv5820:pc=off\")\n"
    "present as USB HID devices with /dev/hidraw nodes, beside a keyboard. --log FILE appends\n"
    "every report the boxes receive to FILE, as --sim-log does.\n";

struct Arguments {
    std::string spec;
    std::string log;
    std::vector<char*> command;  // null-terminated, for execvp
};

bool ReadArguments(int argc, char** argv, Arguments& arguments)
{
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            arguments.log = argv[++i];
        } else if (arguments.spec.empty() && argv[i][0] != '-') {
            arguments.spec = argv[i];
        } else {
            return false;
        }
    }
    for (++i; i < argc; ++i) {
        arguments.command.push_back(argv[i]);
    }
    arguments.command.push_back(nullptr);
    return arguments.command.size() > 1;
}

// A box marked denied has a node without read or write permission, which
// root opens anyway: a root child loses the power to override file
// permissions, as any other user lacks it.
void DropFileOverride()
{
    if (geteuid() == 0) {
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
}

// Runs the command and passes on the signals that would end this program;
// the exit status is the command's (128 + the signal when one ended it).
int RunChild(std::vector<char*>& command, bool dropFileOverride)
{
    sigset_t forwarded;
    sigemptyset(&forwarded);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&forwarded, signal);
    }
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &forwarded, &previous);

    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "varnel-emulate: cannot start %s: %s\n", command[0], std::strerror(errno));
        return kExitCannotRun;
    }
    if (child == 0) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        if (dropFileOverride) {
            DropFileOverride();
        }
        execvp(command[0], command.data());
        std::fprintf(stderr, "varnel-emulate: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(kExitCannotRun);
    }
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        const timespec wait{0, 50'000'000};
        const int signal = sigtimedwait(&forwarded, nullptr, &wait);
        if (signal > 0) {
            kill(child, signal);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The test bed and the command both need umockdev's preload: start again with it.
    const char* preload = std::getenv("LD_PRELOAD");
    const std::string preloads = preload != nullptr ? preload : "";
    if (preloads.find(kPreload) == std::string::npos) {
        setenv("LD_PRELOAD", (std::string(kPreload) + (preloads.empty() ? "" : ":") + preloads).c_str(), 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "varnel-emulate: cannot start again with %s: %s\n", kPreload, std::strerror(errno));
        return kExitCannotRun;
    }
    Arguments arguments;
    if (!ReadArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    std::vector<varnel::sim::SimBoxConfig> boxes;
    try {
        boxes = varnel::sim::ParseSimSpec(arguments.spec);
    } catch (const varnel::sim::SimSpecError& error) {
        std::fprintf(stderr, "varnel-emulate: %s\n", error.what());
        return kExitUsage;
    }
    bool anyDenied = false;
    for (const varnel::sim::SimBoxConfig& box : boxes) {
        anyDenied = anyDenied || box.denied;
    }
    try {
        varnel::emulation::EmulatedBoxes emulated(boxes);
        if (!arguments.log.empty()) {
            if (const varnel::Result<> logging = emulated.LogReportsTo(arguments.log); !logging) {
                std::fprintf(stderr, "varnel-emulate: %s\n", logging.Reason().c_str());
                return 1;
            }
        }
        // The child inherits the preload and UMOCKDEV_DIR, which names the test bed.
        return RunChild(arguments.command, anyDenied);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnel-emulate: %s\n", error.what());
        return 1;
    }
}
