#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/device_link.h"

namespace varnel {

// Closes every handle still open in the table.
void CloseAllHandles(DeviceLink& link);

// Closes any open handle, clears the table and fills it from index 1 with the
// known boxes in enumeration order. Returns the number stored, or nothing when
// the enumeration cannot start. Stores at most 128 boxes.
[[nodiscard]] std::optional<int> ScanDevices(DeviceLink& link);

// Results of OpenDevice.
inline constexpr int kOpenEnumerated = 0;
inline constexpr int kOpenNoDeviceSet = -1;

// Enumerates again and opens the interface that matches `entry` by ids, path
// instance and path suffix; entry.handle is that handle, or none when no
// interface matched (the box has gone).
[[nodiscard]] int OpenDevice(DeviceLink& link, DeviceEntry& entry);

// What a device button does to the link: box `number` becomes the selected
// one, both family records start afresh in "Auto Apply" (so that settings
// waiting for Apply never reach another box), every open handle is closed
// and box `number` is opened. Returns OpenDevice's result.
[[nodiscard]] int OpenSelectedDevice(DeviceLink& link, int number);

// How many boxes of a known family the system lists now, without opening
// any; nothing when the enumeration cannot start.
[[nodiscard]] std::optional<int> CountPresentBoxes(DeviceLink& link);

// A known box the system lists that cannot be opened (this user may not, say).
struct RefusedBox {
    std::string path;
    std::string reason;
};

// Every known box that cannot be opened, with why; for telling the operator
// why a scan found none.
[[nodiscard]] std::vector<RefusedBox> FindRefusedBoxes(DeviceLink& link);

// The interface of the box that `entry` describes (its path and port), found
// as OpenDevice finds it but without opening anything; nothing when it has gone.
[[nodiscard]] std::optional<HidInterface> FindDeviceInterface(DeviceLink& link, const DeviceEntry& entry);

}  // namespace varnel
