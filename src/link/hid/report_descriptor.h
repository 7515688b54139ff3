#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace varnel {

// The length of the longest input report a HID report descriptor declares,
// report id byte included (a device without report ids still counts one, as
// the byte travels as 0). Nothing when the descriptor declares no input.
std::optional<std::size_t> LongestInputReport(std::span<const std::uint8_t> descriptor);

}  // namespace varnel
