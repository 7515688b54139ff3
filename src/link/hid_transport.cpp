#include "link/hid_transport.h"

#include <algorithm>
#include <span>

#include "link/status_reply.h"

namespace varnel {

namespace {

// hidraw keeps at most this many input reports per open handle.
constexpr int kMaxQueuedReports = 64;

int ResultOf(HidStatus status)
{
    switch (status) {
    case HidStatus::Ok: return kTransferOk;
    case HidStatus::NoDevice: return kTransferNoCapabilities;
    case HidStatus::TimedOut: break;
    }
    return kTransferTimedOut;
}

void DropLeftoverInput(HidBackend& backend, DeviceHandle handle)
{
    ReplyArea scratch{};
    for (int i = 0; i < kMaxQueuedReports; ++i) {
        if (backend.Read(handle, scratch, std::chrono::milliseconds(0)).status != HidStatus::Ok) {
            return;
        }
    }
}

}  // namespace

int WriteReport(DeviceLink& link, const ReportFrame& frame, DeviceHandle handle, std::uint16_t length)
{
    if (!link.backend.InputReportLength(handle)) {
        return kTransferNoCapabilities;
    }
    DropLeftoverInput(link.backend, handle);
    const std::size_t count = std::min<std::size_t>(length, frame.size());
    return ResultOf(link.backend.Write(handle, std::span(frame.data(), count), kTransferTimeout));
}

int ReadReply(DeviceLink& link, DeviceHandle handle)
{
    link.reply.fill(0);
    if (handle == DeviceHandle::None) {
        link.trace(" the handle is null\n");
        return kTransferNoHandle;
    }
    const std::optional<std::size_t> inputLength = link.backend.InputReportLength(handle);
    if (!inputLength) {
        return kTransferNoCapabilities;
    }
    link.trace("Capabilities.InputReportByteLength = %d\t \n", static_cast<int>(*inputLength));
    // The boxes' input reports are unnumbered: the report arrives without its
    // id, which stays 0 at byte 0. A report longer than the area is cut.
    const HidReadResult result = link.backend.Read(handle, std::span(link.reply).subspan(1), kTransferTimeout);
    if (result.status != HidStatus::Ok) {
        return ResultOf(result.status);
    }
    DecodeStatusReply(link.reply, link.kv4410, link.kv5820, link.trace);
    return kTransferOk;
}

}  // namespace varnel
