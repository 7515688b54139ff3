/*
 * Asks the system for an error code's message and trims trailing line breaks and full stops; when
 * the system gives no text, the code number is reported instead.
 */
#include "link/windows_error.h"

#include <windows.h>

namespace varnel {

std::string WindowsErrorText(unsigned long error)
{
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason.empty() ? "Windows error " + std::to_string(error) : reason;
}

}  // namespace varnel
