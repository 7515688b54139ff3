#pragma once

#include <chrono>
#include <cstdint>

#include "link/device_link.h"
#include "link/report_frame.h"

namespace varnel {

inline constexpr std::chrono::milliseconds kTransferTimeout{500};

// Results of both transfers.
inline constexpr int kTransferOk = 0;
inline constexpr int kTransferNoHandle = -1;
inline constexpr int kTransferNoCapabilities = -2;
inline constexpr int kTransferTimedOut = -3;

// Writes `length` bytes of `frame` to the box, waiting at most 500 ms.
// Input that an earlier exchange left behind (a reply that came too late) is
// dropped first, so it is never taken for the answer to this request.
[[nodiscard]] int WriteReport(DeviceLink& link, const ReportFrame& frame, DeviceHandle handle, std::uint16_t length);

// Reads one input report into the reply area, waiting at most 500 ms, and
// decodes it into the family records.
[[nodiscard]] int ReadReply(DeviceLink& link, DeviceHandle handle);

}  // namespace varnel
