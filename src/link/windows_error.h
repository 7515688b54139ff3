#pragma once

#include <string>

namespace varnel {

// The system's words for a Windows error code (GetLastError), without the
// closing full stop and line break.
std::string WindowsErrorText(unsigned long error);

}  // namespace varnel
