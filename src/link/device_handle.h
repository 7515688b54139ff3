#pragma once

#include <cstdint>

namespace varnel {

// An open device as the HID backend hands it out. The backend owns what the
// number stands for; zero is no device, so a cleared record holds no handle.
enum class DeviceHandle : std::uint32_t { None = 0 };

}  // namespace varnel
