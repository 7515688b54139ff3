/*
 * Holds the two helpers that failure messages go through: OneLine keeps a text on one line, and
 * RequireAnswer maps an exchange's result to the CliFailure and exit status that report it.
 */
#include "cli/cli_failure.h"

#include <cstdio>

namespace varnel {

std::string OneLine(std::string_view text)
{
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 names survive; byte 0x1B, for one, becomes
        // \x1b.
        switch (c) {
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        case '\t': line += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                line += escaped;
            } else {
                line += c;
            }
        }
    }
    return line;
}

void RequireAnswer(ExchangeResult result, const std::string& what)
{
    switch (result) {
    case ExchangeResult::Answered: return;
    case ExchangeResult::Ignored:
        // Only a box that answered but did not take the request gets status 3.
        throw CliFailure(kExitNoPcControl, what + ": the box answered but did not take it: " + kDipSwitches);
    case ExchangeResult::NoReply:
        throw CliFailure(kExitDeviceFailed, what + ": the box did not answer within 500 ms; check its cable and power");
    case ExchangeResult::SendFailed:
        throw CliFailure(kExitDeviceFailed, what + ": the box did not take the request within 500 ms");
    case ExchangeResult::DeviceGone:
        throw CliFailure(kExitDeviceFailed, what + ": the box has gone; check that it is still plugged in");
    case ExchangeResult::OtherReply:
        throw CliFailure(kExitDeviceFailed, what + ": the box answered with something other than its status");
    // NoHandle, and any value the switch does not name, reach the final throw.
    case ExchangeResult::NoHandle: break;
    }
    throw CliFailure(kExitDeviceFailed, what + ": no box is open");
}

}  // namespace varnel
