/*
 * Finds the known boxes among the HID interfaces the backend enumerates, records them in the
 * device table, and later reopens a recorded box by matching its ids and its place. A box's place
 * comes from its path: the instance and suffix parsed from a Windows device path, or, when the
 * backend reports a port path, a hash of that port and the port text itself. ScanDevices only
 * probes each interface and closes it again; a handle stays open only through OpenDevice. Each
 * function enumerates afresh, so its result follows what is plugged in at that moment.
 */
#include "link/device_discovery.h"

#include <algorithm>
#include <string>

#include "link/device_path.h"

namespace varnel {

namespace {

DevicePathParts PathParts(const HidInterface& hid)
{
    // An empty portPath means the interface came with a Windows-style path to parse; otherwise the
    // port path supplies both instance and suffix.
    return hid.portPath.empty() ? ParseWindowsDevicePath(hid.path) : PartsFromPortPath(hid.portPath);
}

DeviceHandle OpenProbe(DeviceLink& link, const HidInterface& hid)
{
    const Result<DeviceHandle> handle = link.backend.Open(hid.path);
    if (!handle) {
        link.trace("cannot open %s: %s\n", hid.path.c_str(), handle.Reason().c_str());
        return DeviceHandle::None;
    }
    return *handle;
}

void StoreSuffix(DeviceEntry& entry, const std::string& suffix)
{
    // Zero-fills first and copies at most size minus 1 characters, so the stored suffix always
    // ends in a zero and a longer suffix is cut.
    entry.pathSuffix.fill(0);
    std::copy_n(suffix.begin(), std::min(suffix.size(), entry.pathSuffix.size() - 1), entry.pathSuffix.begin());
}

bool SameIds(const DeviceEntry& entry, const HidInterface& hid)
{
    return hid.vendorId == entry.vendorId && hid.productId == entry.productId;
}

// The path's instance equals the entry's, and its suffix the start of the
// entry's suffix.
bool SamePlace(const DeviceEntry& entry, const DevicePathParts& parts)
{
    // The size test keeps std::equal inside the array, so a parsed suffix as long as the array
    // never matches. A parsed "1-2" matches a stored "1-2.3".
    return parts.instance == entry.pathInstance && parts.suffix.size() < entry.pathSuffix.size() &&
           std::equal(parts.suffix.begin(), parts.suffix.end(), entry.pathSuffix.begin());
}

}  // namespace

void CloseAllHandles(DeviceLink& link)
{
    for (DeviceEntry& entry : link.table.entries) {
        if (entry.handle != DeviceHandle::None) {
            link.backend.Close(entry.handle);
            // Reset to None so that a later call does not close the same handle again.
            entry.handle = DeviceHandle::None;
        }
    }
}

std::optional<int> ScanDevices(DeviceLink& link)
{
    CloseAllHandles(link);
    // The table is cleared only after closing, because its entries hold the handles to close. If
    // enumeration fails, it stays cleared.
    link.table.entries.fill(DeviceEntry{});

    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    if (!interfaces) {
        return std::nullopt;
    }
    int count = 0;
    for (const HidInterface& hid : *interfaces) {
        // Only boxes are opened; the ids come with the enumeration.
        if (hid.vendorId == 0 || hid.productId == 0) {
            link.trace("usb_vid pid isn't right\n");
            continue;
        }
        link.trace("the usb usb_vid=0x%04x, pid = 0x%04x \n", hid.vendorId, hid.productId);
        if (!IsKnownDevice(hid.vendorId, hid.productId)) {
            link.trace("other dev type\n");
            continue;
        }
        // Once the table is full, later boxes are only traced, never probed.
        if (count == kDeviceTableSize) {
            link.trace("device table full: %d boxes stored, 0x%04x:0x%04x at %s left out\n", count, hid.vendorId,
                       hid.productId, hid.path.c_str());
            continue;
        }
        // The probe checks that the box can be opened at all; a box that refuses is skipped
        // without using a slot.
        const DeviceHandle probe = OpenProbe(link, hid);
        if (probe == DeviceHandle::None) {
            continue;
        }
        link.trace("the usb versionNum = 0x%04x\n", hid.versionNumber);
        // A box whose version number maps to no family is opened and closed but not stored, and
        // count does not change.
        if (const Family family = FamilyOfVersionNumber(hid.versionNumber); family != Family::None) {
            // Entries are numbered from 1, so the first box stored goes to Entry(1).
            DeviceEntry& entry = link.table.Entry(count + 1);
            entry.vendorId = hid.vendorId;
            entry.productId = hid.productId;
            entry.family = family;
            const DevicePathParts parts = PathParts(hid);
            link.trace(" vid = %x,pid = %x,addr = %x,index = %d,id = %d \n", parts.vendorId, parts.productId,
                       parts.instance, parts.number1, parts.number2);
            link.trace(" %s ,%s \n", parts.text.c_str(), parts.suffix.c_str());
            entry.pathInstance = parts.instance;
            StoreSuffix(entry, parts.suffix);
            ++count;
        }
        // Closed whether or not the box was stored; the scan leaves no handle in the table.
        link.backend.Close(probe);
    }
    link.trace("deviceCount = %d \n", count);
    return count;
}

int OpenDevice(DeviceLink& link, DeviceEntry& entry)
{
    // Cleared first, so an unmatched or failed search leaves no earlier handle value in the entry.
    entry.handle = DeviceHandle::None;
    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    if (!interfaces) {
        return kOpenNoDeviceSet;
    }
    for (const HidInterface& hid : *interfaces) {
        if (!SameIds(entry, hid)) {
            continue;
        }
        // Each id match is opened before its place is compared and closed again when the place
        // differs. The first match keeps its handle and ends the search.
        const DeviceHandle probe = OpenProbe(link, hid);
        if (probe == DeviceHandle::None) {
            continue;
        }
        if (SamePlace(entry, PathParts(hid))) {
            link.trace("open the right dev\n");
            entry.handle = probe;
            break;
        }
        link.trace("open dev fail\n");
        link.backend.Close(probe);
    }
    link.trace("open fun over \n");
    // Returned even when nothing matched; the caller can tell success only from entry.handle.
    return kOpenEnumerated;
}

int OpenSelectedDevice(DeviceLink& link, int number)
{
    link.table.selectedIndex = number;
    link.kv4410.manualApply = 0;
    link.kv4410.pending = Kv4410Settings{};
    link.kv4410.status = Kv4410Settings{};
    link.kv5820.manualApply = 0;
    link.kv5820.pending = Kv5820Settings{};
    link.kv5820.status = Kv5820Settings{};
    // Closing falls between storing the selection and the open, so afterwards only the newly
    // opened box can hold a handle.
    CloseAllHandles(link);
    return OpenDevice(link, link.table.Entry(number));
}

std::optional<int> CountPresentBoxes(DeviceLink& link)
{
    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    if (!interfaces) {
        return std::nullopt;
    }
    // Counts by ids and version number alone. Unlike ScanDevices, it therefore counts boxes that
    // cannot be opened and has no table-size cap.
    return static_cast<int>(std::count_if(interfaces->begin(), interfaces->end(), [](const HidInterface& hid) {
        return IsKnownDevice(hid.vendorId, hid.productId) && FamilyOfVersionNumber(hid.versionNumber) != Family::None;
    }));
}

std::vector<RefusedBox> FindRefusedBoxes(DeviceLink& link)
{
    std::vector<RefusedBox> refused;
    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    // A failed enumeration yields an empty list rather than an error.
    for (const HidInterface& hid : interfaces.value_or(std::vector<HidInterface>{})) {
        if (!IsKnownDevice(hid.vendorId, hid.productId)) {
            continue;
        }
        // Every known box is tried whatever its family, and those that open are closed at once.
        const Result<DeviceHandle> handle = link.backend.Open(hid.path);
        if (handle) {
            link.backend.Close(*handle);
        } else {
            refused.push_back({hid.path, handle.Reason()});
        }
    }
    return refused;
}

std::optional<HidInterface> FindDeviceInterface(DeviceLink& link, const DeviceEntry& entry)
{
    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    if (interfaces) {
        for (const HidInterface& hid : *interfaces) {
            // Uses the same match as OpenDevice, and the first match wins.
            if (SameIds(entry, hid) && SamePlace(entry, PathParts(hid))) {
                return hid;
            }
        }
    }
    return std::nullopt;
}

}  // namespace varnel
