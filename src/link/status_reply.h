#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/device_records.h"
#include "link/trace.h"

namespace varnel {

// Where an input report lands: the last report read, report id at byte 0.
inline constexpr std::size_t kReplyAreaSize = 256;
using ReplyArea = std::array<std::uint8_t, kReplyAreaSize>;

// Layout of a status reply within the reply area.
struct StatusReply {
    static constexpr std::size_t kCodeOffset = 18;
    static constexpr std::size_t kStatusOffset = 19;  // eleven status bytes
    static constexpr std::size_t kStatusCount = 11;
    static constexpr std::size_t kNameMarkOffset = 30;
    static constexpr std::size_t kNameOffset = 31;
    static constexpr std::uint8_t kNameMark = '#';
    static constexpr std::uint8_t kKv4410Code = 0x50;
    static constexpr std::uint8_t kKv5820Code = 0x80;
    // A KV4410 name is read for at most this many characters; a KV5820 name
    // runs to the end of the reply area at most.
    static constexpr std::size_t kKv4410NameLimit = 65;
};

// Copies a status reply of either family into its record; anything else is
// traced and dropped. Never reads outside the reply area.
void DecodeStatusReply(const ReplyArea& reply, Kv4410State& kv4410, Kv5820State& kv5820, const Trace& trace);

}  // namespace varnel
