#include "emulation/hidraw_sysfs.h"

#include <cstdio>

#include "link/plain_text.h"

namespace varnel::emulation {

namespace {

// Every emulated USB device hangs off one root hub on one PCI controller.
constexpr const char* kRootHub = "/sys/devices/pci0000:00/0000:00:14.0/usb1";

// The major number hidraw nodes get (the kernel hands it out at boot).
constexpr int kHidrawMajor = 241;

std::string Hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "0003:2EE4:001A.0001": bus type USB, the ids, the running number.
std::string HidName(const HidrawDevice& device)
{
    return "0003:" + Hex(device.vendorId, 4) + ":" + Hex(device.productId, 4) + "." + Hex(device.hidNumber, 4);
}

// umockdev takes attribute values to the end of the line.
std::string OneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// Short report items carry one or two data bytes here.
void AddItem(std::vector<std::uint8_t>& descriptor, std::uint8_t tag, std::size_t value)
{
    if (value <= 0xFF) {
        descriptor.insert(descriptor.end(), {static_cast<std::uint8_t>(tag | 1), static_cast<std::uint8_t>(value)});
    } else {
        descriptor.insert(descriptor.end(),
                          {static_cast<std::uint8_t>(tag | 2), static_cast<std::uint8_t>(value & 0xFF),
                           static_cast<std::uint8_t>((value >> 8) & 0xFF)});
    }
}

}  // namespace

HidrawSysfsPaths SysfsPathsOf(const HidrawDevice& device)
{
    HidrawSysfsPaths paths;
    paths.usbDevice = std::string(kRootHub) + "/" + device.port;
    paths.usbInterface = paths.usbDevice + "/" + device.port + ":1.0";
    paths.hid = paths.usbInterface + "/" + HidName(device);
    paths.hidraw = paths.hid + "/hidraw/hidraw" + std::to_string(device.hidrawNumber);
    return paths;
}

std::string NodePathOf(const HidrawDevice& device)
{
    return "/dev/hidraw" + std::to_string(device.hidrawNumber);
}

std::string TestbedDescription(const HidrawDevice& device)
{
    const HidrawSysfsPaths paths = SysfsPathsOf(device);
    const std::string busNumber = "1";
    const std::string deviceNumber = std::to_string(device.hidNumber + 1);
    const std::string hidraw = "hidraw" + std::to_string(device.hidrawNumber);
    // "P:" lines take the path below /sys.
    const auto under = [](const std::string& path) { return path.substr(4); };
    std::string text;
    text += "P: " + under(paths.usbDevice) + "\n";
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n";
    text += "E: BUSNUM=00" + busNumber + "\nE: DEVNUM=" + Hex(device.hidNumber + 1, 3) + "\n";
    text += "A: idVendor=" + Hex(device.vendorId, 4) + "\nA: idProduct=" + Hex(device.productId, 4) + "\n";
    text += "A: bcdDevice=" + Hex(device.versionNumber, 4) + "\n";
    text += "A: manufacturer=" + OneLine(device.manufacturer) + "\nA: product=" + OneLine(device.product) + "\n";
    text += "A: busnum=" + busNumber + "\nA: devnum=" + deviceNumber + "\n\n";

    text += "P: " + under(paths.usbInterface) + "\n";
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\n";
    text += "A: bInterfaceNumber=00\nA: bInterfaceClass=03\n\n";

    text += "P: " + under(paths.hid) + "\n";
    text += "E: SUBSYSTEM=hid\n";
    text += "E: HID_ID=0003:0000" + Hex(device.vendorId, 4) + ":0000" + Hex(device.productId, 4) + "\n";
    text += "E: HID_NAME=" + OneLine(device.manufacturer + " " + device.product) + "\n";
    text += "E: HID_PHYS=usb-0000:00:14.0-" + device.port + "/input0\n";
    text += "E: HID_UNIQ=\n";
    text += "H: report_descriptor=" + HexText(device.reportDescriptor) + "\n\n";

    text += "P: " + under(paths.hidraw) + "\n";
    text += device.locked ? "N: " + hidraw + "=00\n" : "N: " + hidraw + "\n";
    text += "E: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/" + hidraw + "\n";
    text += "E: MAJOR=" + std::to_string(kHidrawMajor) + "\nE: MINOR=" + std::to_string(device.hidrawNumber) + "\n";
    text += "A: dev=" + std::to_string(kHidrawMajor) + ":" + std::to_string(device.hidrawNumber) + "\n";
    // umockdev makes no link from the node to its HID device; hidapi needs it.
    text += "L: device=../../../" + HidName(device) + "\n\n";
    return text;
}

std::vector<std::uint8_t> VendorReportDescriptor(std::size_t inputLength, std::size_t outputLength)
{
    std::vector<std::uint8_t> descriptor{
        0x06, 0x00, 0xFF,  // Usage Page (vendor defined 0xFF00)
        0x09, 0x01,        // Usage (1)
        0xA1, 0x01,        // Collection (Application)
        0x15, 0x00,        //   Logical Minimum (0)
        0x26, 0xFF, 0x00,  //   Logical Maximum (255)
        0x75, 0x08,        //   Report Size (8)
    };
    AddItem(descriptor, 0x94, inputLength);                         // Report Count
    descriptor.insert(descriptor.end(), {0x09, 0x01, 0x81, 0x02});  // Usage (1), Input (Data, Var, Abs)
    AddItem(descriptor, 0x94, outputLength);                        // Report Count
    descriptor.insert(descriptor.end(), {0x09, 0x01, 0x91, 0x02});  // Usage (1), Output (Data, Var, Abs)
    descriptor.push_back(0xC0);                                     // End Collection
    return descriptor;
}

std::vector<std::uint8_t> KeyboardReportDescriptor()
{
    return {
        0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,                          // Generic Desktop, Keyboard, Application
        0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,  // modifier keys
        0x75, 0x01, 0x95, 0x08, 0x81, 0x02,                          //   eight bits in
        0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                          //   reserved byte
        0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x95, 0x05, 0x75, 0x01,  // LEDs
        0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01,              //   five bits out, padding
        0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65,              // six key codes
        0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00,              //   in
        0xC0,
    };
}

}  // namespace varnel::emulation
