#pragma once

#include <stdexcept>
#include <string>

namespace varnel {

// Exit statuses of varnelctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDeviceFailed = 1;  // no box, no answer, the device failed
inline constexpr int kExitUsage = 2;         // the command line or its input is wrong
inline constexpr int kExitNoPcControl = 3;   // the box does not take commands

// Ends a command: its message is the one line the tool prints on standard error.
class CliFailure : public std::runtime_error {
public:
    CliFailure(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
    int ExitCode() const { return exitCode_; }

private:
    int exitCode_;
};

}  // namespace varnel
