#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnel::emulation {

// One USB HID device as Linux shows it in sysfs: the USB device on its port,
// its interface 0, the HID device below that and the hidraw node of the HID
// device, which is what hidapi enumerates and opens.
struct HidrawDevice {
    std::string port;      // the USB port path, "1-2"
    int hidrawNumber = 0;  // the N of /dev/hidrawN; new on every plug
    int hidNumber = 1;     // the kernel's running number in "0003:2EE4:001A.0001"
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;  // bcdDevice
    std::string manufacturer;
    std::string product;
    std::vector<std::uint8_t> reportDescriptor;
    // A node without a terminal behind it, which nobody may open (as a box
    // without the udev rule); otherwise the node is a terminal whose reads,
    // writes and ioctls the emulation answers.
    bool locked = false;
};

// The sysfs paths of the four devices, parent first, as the test bed names
// them ("/sys/devices/...").
struct HidrawSysfsPaths {
    std::string usbDevice;
    std::string usbInterface;
    std::string hid;
    std::string hidraw;
};

HidrawSysfsPaths SysfsPathsOf(const HidrawDevice& device);

// "/dev/hidrawN".
std::string NodePathOf(const HidrawDevice& device);

// The four devices in the text form that umockdev_testbed_add_from_string
// takes, parent first.
std::string TestbedDescription(const HidrawDevice& device);

// A vendor-defined collection with one unnumbered input report and one
// unnumbered output report of the given lengths (report id byte excluded).
std::vector<std::uint8_t> VendorReportDescriptor(std::size_t inputLength, std::size_t outputLength);

// A boot keyboard's descriptor: eight-byte input reports, one LED byte out.
std::vector<std::uint8_t> KeyboardReportDescriptor();

}  // namespace varnel::emulation
