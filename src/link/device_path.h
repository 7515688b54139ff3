#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnel {

// The parts of a device interface path by which a box is re-found. A Windows
// path such as
//   \\?\hid#vid_2ee4&pid_001a#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}
// is read as "%*[^#]#vid_%x&pid_%x#%15[^&]&%x&%d&%d#%63s"; parts that the
// pattern does not reach stay zero or empty.
struct DevicePathParts {
    std::uint32_t vendorId = 0;
    std::uint32_t productId = 0;
    std::string text;  // up to the next '&', at most 15 characters
    std::uint32_t instance = 0;
    std::int32_t number1 = 0;
    std::int32_t number2 = 0;
    std::string suffix;  // the rest up to white space, at most 63 characters
};

// Reads at most the first 511 bytes of `path`, as the fixed path buffer did.
DevicePathParts ParseWindowsDevicePath(std::string_view path);

// Where the system names a box by its USB port (Linux: "1-2.3:1.0", bus 1,
// hub port 2, port 3, configuration 1, interface 0), the port path replaces
// the Windows instance part: the instance number is the 32-bit FNV-1a hash of
// the port path and the suffix is the port path itself (its first 63
// characters). Both stay the same when the box is plugged again into the same
// port, and two boxes on different ports always differ in their suffix.
DevicePathParts PartsFromPortPath(std::string_view portPath);

}  // namespace varnel
