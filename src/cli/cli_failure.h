#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "link/device_commands.h"

namespace varnel {

// Exit statuses of varnelctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDeviceFailed = 1;  // no box, no answer, the device or a file failed
inline constexpr int kExitUsage = 2;         // the command line or its input is wrong
inline constexpr int kExitNoPcControl = 3;   // the box does not take commands

inline constexpr const char* kDipSwitches = "Please set DIP switches to \"Controls-PC\".";

// Ends a command: its message is the one line the tool prints on standard error.
class CliFailure : public std::runtime_error {
public:
    CliFailure(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
    int ExitCode() const { return exitCode_; }

private:
    int exitCode_;
};

// `text` on one line: line breaks and other control characters escaped
// C-style, so that a name, path or value cannot break a message.
std::string OneLine(std::string_view text);

// Returns when the exchange got the answer it should; otherwise throws the
// CliFailure that says what happened to `what`.
void RequireAnswer(ExchangeResult result, const std::string& what);

}  // namespace varnel
