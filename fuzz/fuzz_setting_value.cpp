// The command-line value parser on any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/setting_value.h"

// Parses the same text twice, once against the four-item list and once with no list. An index past
// the list's end, or a list-free value above 100, aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> kItems{"Follow Input", "1080p60", "YUV 4:2:2", "Delay 5 seconds"};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto position = varnel::ParseSettingValue(text, &kItems);
    const auto margin = varnel::ParseSettingValue(text, nullptr);
    if ((position && *position >= kItems.size()) || (margin && *margin > 100)) {
        std::abort();
    }
    return 0;
}
