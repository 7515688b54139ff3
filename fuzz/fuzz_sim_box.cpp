// The simulated box's report parser on any report; odd first bytes get a
// valid checksum so that the commands behind the checks are reached.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "link/report_frame.h"
#include "sim/sim_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const bool seal = (data[0] & 1) != 0;
    std::vector<std::uint8_t> report(data + 1, data + size);
    if (seal) {
        report.resize(varnel::kFrameLength);
        const std::uint8_t header[] = {0x00, 0xA5, 0x6C, 0x14, 0x02, 0x81, 0x01, 0x03};
        std::copy(std::begin(header), std::end(header), report.begin());
        unsigned sum = 0;
        for (std::size_t i = 0; i < 530; ++i) {
            sum += report[i];
        }
        report[530] = static_cast<std::uint8_t>(sum & 0xFF);
        report[531] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
        report[532] = 0xAE;
    }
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
