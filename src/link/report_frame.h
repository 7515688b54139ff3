#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnel {

// One HID output report: report id 0 and 576 data bytes.
inline constexpr std::size_t kFrameLength = 577;
using ReportFrame = std::array<std::uint8_t, kFrameLength>;

inline constexpr std::size_t kFrameBodyOffset = 17;
inline constexpr std::size_t kFrameChecksumOffset = 530;  // low byte, high byte at 531
inline constexpr std::size_t kFrameTrailerOffset = 532;
inline constexpr std::uint8_t kFrameTrailer = 0xAE;

// Both families open every report, request or reply, with these two bytes.
inline constexpr std::uint8_t kFrameMagic1 = 0xA5;
inline constexpr std::uint8_t kFrameMagic2 = 0x6C;

// Longest name that a name frame carries, terminating zero included. The body
// would take more, but the count travels in one byte (n, or n + 4 for the
// KV5820 family), so longer names are cut here.
inline constexpr std::size_t kKv4410NameFrameLimit = 255;
inline constexpr std::size_t kKv5820NameFrameLimit = 251;

inline constexpr std::size_t kSettingsSetSize = 8;
using SettingsSet = std::array<std::uint8_t, kSettingsSetSize>;

// Unsigned 16-bit sum of bytes 0..529, wrapping at 65536.
std::uint16_t FrameChecksum(const ReportFrame& frame);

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
