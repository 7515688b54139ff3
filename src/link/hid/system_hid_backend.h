#pragma once

#include <memory>

#include "link/hid/hid_backend.h"

namespace varnel {

// The backend for real boxes on this platform: hidapi (hidraw) on Linux, the
// Windows HID API on Windows.
std::unique_ptr<HidBackend> MakeSystemHidBackend();

}  // namespace varnel
