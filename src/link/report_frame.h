#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/protocol.h"

namespace varnel {

// One HID output report: report id 0 and 576 data bytes.
using ReportFrame = std::array<std::uint8_t, kFrameLength>;

using SettingsSet = std::array<std::uint8_t, kSettingsSetSize>;

// Unsigned 16-bit sum of bytes 0..529, wrapping at 65536.
std::uint16_t FrameChecksum(std::span<const std::uint8_t, kFrameLength> frame);

// Every builder writes the whole frame, whatever the buffer held before, and
// returns its length (always 577).
std::uint16_t BuildKv4410ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value);
std::uint16_t BuildKv5820ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value);

// `name` holds the name's bytes with their terminating zero. A name beyond the
// frame's limit is cut there and still ends in a zero byte.
std::uint16_t BuildKv4410NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name);
std::uint16_t BuildKv5820NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name);

std::uint16_t BuildKv4410ApplyFrame(ReportFrame& frame, const SettingsSet& settings);
std::uint16_t BuildKv5820ApplyFrame(ReportFrame& frame, const SettingsSet& settings);

}  // namespace varnel
