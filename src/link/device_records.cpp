#include "link/device_records.h"

#include <algorithm>

namespace varnel {

bool IsKnownDevice(std::uint16_t vendorId, std::uint16_t productId)
{
    return std::any_of(kKnownDeviceIds.begin(), kKnownDeviceIds.end(),
                       [&](const UsbIds& ids) { return ids.vendorId == vendorId && ids.productId == productId; });
}

}  // namespace varnel
