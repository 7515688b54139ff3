/*
 * Checks a vendor and product id pair against the known-id table, and formats such a pair as two
 * four-digit lowercase hex numbers joined by a colon.
 */
#include "link/device_records.h"

#include <algorithm>
#include <cstdio>

namespace varnel {

bool IsKnownDevice(std::uint16_t vendorId, std::uint16_t productId)
{
    return std::any_of(kKnownDeviceIds.begin(), kKnownDeviceIds.end(),
                       [&](const UsbIds& ids) { return ids.vendorId == vendorId && ids.productId == productId; });
}

std::string UsbIdsText(std::uint16_t vendorId, std::uint16_t productId)
{
    char text[16];
    // Nine characters and the terminator fit comfortably in 16 bytes.
    std::snprintf(text, sizeof text, "%04x:%04x", vendorId, productId);
    return text;
}

}  // namespace varnel
