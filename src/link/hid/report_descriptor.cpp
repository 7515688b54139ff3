/*
 * Walks a HID report descriptor item by item and keeps the global report size, count and id, with
 * push and pop. Each Input main item adds size times count bits to the running total of the
 * current report id. The largest total, rounded up to whole bytes plus one id byte, is the result.
 * Long items are skipped whole, and an item cut short by the end of the data stops the walk,
 * keeping what was counted so far.
 */
#include "link/hid/report_descriptor.h"

#include <map>
#include <vector>

namespace varnel {

namespace {

constexpr std::uint8_t kLongItem = 0xFE;
constexpr int kTypeMain = 0;
constexpr int kTypeGlobal = 1;
constexpr int kTagInput = 0x8;
constexpr int kTagReportSize = 0x7;
constexpr int kTagReportId = 0x8;
constexpr int kTagReportCount = 0x9;
constexpr int kTagPush = 0xA;
constexpr int kTagPop = 0xB;

struct Globals {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

}  // namespace

std::optional<std::size_t> LongestInputReport(std::span<const std::uint8_t> descriptor)
{
    std::map<std::uint32_t, std::uint64_t> inputBits;  // by report id
    Globals globals;
    std::vector<Globals> stack;
    std::size_t i = 0;
    while (i < descriptor.size()) {
        const std::uint8_t prefix = descriptor[i];
        // A long item is the prefix, a data-size byte, a tag byte and then the data, so it spans 3
        // plus that size.
        if (prefix == kLongItem) {
            if (i + 1 >= descriptor.size()) {
                break;
            }
            i += 3 + descriptor[i + 1];
            continue;
        }
        // The low two bits give the data size, and code 3 means four bytes. For example, 0x75
        // gives size 1, type 1 (global) and tag 7 (report size).
        const std::size_t size = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (i + 1 + size > descriptor.size()) {
            break;
        }
        std::uint32_t data = 0;
        for (std::size_t k = 0; k < size; ++k) {
            data |= static_cast<std::uint32_t>(descriptor[i + 1 + k]) << (8 * k);
        }
        const int type = (prefix >> 2) & 0x3;
        const int tag = prefix >> 4;
        if (type == kTypeMain && tag == kTagInput) {
            // The product is taken in 64 bits, so two 32-bit values cannot overflow it. Reports
            // without an id item sum under id 0.
            inputBits[globals.reportId] += static_cast<std::uint64_t>(globals.reportSize) * globals.reportCount;
        } else if (type == kTypeGlobal) {
            switch (tag) {
            case kTagReportSize: globals.reportSize = data; break;
            case kTagReportCount: globals.reportCount = data; break;
            case kTagReportId: globals.reportId = data; break;
            case kTagPush: stack.push_back(globals); break;
            // A pop with nothing pushed leaves the globals unchanged.
            case kTagPop:
                if (!stack.empty()) {
                    globals = stack.back();
                    stack.pop_back();
                }
                break;
            default: break;
            }
        }
        i += 1 + size;
    }
    std::optional<std::size_t> longest;
    for (const auto& [reportId, bits] : inputBits) {
        // For example, size 8 and count 63 give 504 bits, which is 63 bytes plus 1 id byte, so 64.
        const std::size_t bytes = static_cast<std::size_t>((bits + 7) / 8) + 1;
        if (!longest || bytes > *longest) {
            longest = bytes;
        }
    }
    return longest;
}

}  // namespace varnel
