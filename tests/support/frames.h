/*
 * Builds the exact byte frames the link's builders produce, to compare with what a simulated box
 * received. Frame runs a builder lambda over a fresh ReportFrame and copies the result into a
 * vector. The helpers wrap the parameter and name builders of each family. Names are passed with
 * one terminating zero byte.
 */
#pragma once

#include <string>
#include <vector>

#include "link/report_frame.h"

namespace varnel::testing {

// Frames as the builders make them, to compare with what a box received.
template <typename Build>
std::vector<std::uint8_t> Frame(Build build)
{
    // Value-initialised, so any byte the builder leaves untouched compares as zero.
    ReportFrame frame{};
    build(frame);
    return {frame.begin(), frame.end()};
}

inline std::vector<std::uint8_t> Kv4410Parameter(std::uint8_t code, std::uint8_t value)
{
    return Frame([&](ReportFrame& f) { BuildKv4410ParameterFrame(f, code, value); });
}

inline std::vector<std::uint8_t> Kv5820Parameter(std::uint8_t code, std::uint8_t value)
{
    return Frame([&](ReportFrame& f) { BuildKv5820ParameterFrame(f, code, value); });
}

inline std::vector<std::uint8_t> Kv4410Query()
{
    // A query is a parameter frame with a fixed code and a value of 0.
    return Kv4410Parameter(0x50, 0);
}

inline std::vector<std::uint8_t> Kv5820Query()
{
    return Kv5820Parameter(0x80, 0);
}

inline std::vector<std::uint8_t> NameWithZero(const std::string& name)
{
    std::vector<std::uint8_t> bytes(name.begin(), name.end());
    // The terminating zero is part of the name bytes handed to the name builder.
    bytes.push_back(0);
    return bytes;
}

inline std::vector<std::uint8_t> Kv4410Name(const std::string& name)
{
    return Frame([&](ReportFrame& f) { BuildKv4410NameFrame(f, NameWithZero(name)); });
}

inline std::vector<std::uint8_t> Kv5820Name(const std::string& name)
{
    return Frame([&](ReportFrame& f) { BuildKv5820NameFrame(f, NameWithZero(name)); });
}

using Frames = std::vector<std::vector<std::uint8_t>>;

}  // namespace varnel::testing
