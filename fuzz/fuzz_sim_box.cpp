// The simulated box's report parser on any report; odd first bytes get a
// valid checksum so that the commands behind the checks are reached.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "link/report_frame.h"
#include "sim/sim_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // With no byte left to choose the mode, the input is skipped.
    if (size < 1) {
        return 0;
    }
    // The low bit of the first byte chooses sealing, and every byte after it forms the report.
    const bool seal = (data[0] & 1) != 0;
    std::vector<std::uint8_t> report(data + 1, data + size);
    if (seal) {
        // Sealing pads or cuts the report to the frame length and writes the request header first.
        // The checksum is then taken over the frame and stored low byte first, followed by the
        // trailer, so the box's frame checks pass.
        report.resize(varnel::kFrameLength);
        std::copy(varnel::kRequestHeader.begin(), varnel::kRequestHeader.end(), report.begin());
        const std::uint16_t sum = varnel::FrameChecksum(std::span(report).first<varnel::kFrameLength>());
        report[varnel::kFrameChecksumOffset] = static_cast<std::uint8_t>(sum & 0xFF);
        report[varnel::kFrameChecksumOffset + 1] = static_cast<std::uint8_t>(sum >> 8);
        report[varnel::kFrameTrailerOffset] = varnel::kFrameTrailer;
    }
    // A fresh default box of each family gets the same report. A reply of any other length, or a
    // stored name over the limit, aborts.
    for (const varnel::Family family : {varnel::Family::Kv4410, varnel::Family::Kv5820}) {
        varnel::sim::SimBox box(varnel::sim::DefaultBoxConfig(family));
        const auto reply = box.Receive(report);
        if ((reply && reply->size() != varnel::sim::kSimReplyLength) ||
            box.Name().size() > varnel::sim::kSimNameLimit) {
            std::abort();
        }
    }
    return 0;
}
