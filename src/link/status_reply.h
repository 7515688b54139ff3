#pragma once

#include "link/device_records.h"
#include "link/protocol.h"
#include "link/trace.h"

namespace varnel {

// Copies a status reply of either family into its record; anything else is
// traced and dropped. Never reads outside the reply area.
void DecodeStatusReply(const ReplyArea& reply, Kv4410State& kv4410, Kv5820State& kv5820, const Trace& trace);

}  // namespace varnel
