// The profile reader and updater on any file: after an update the key reads
// back, also from the text parsed afresh, and every other line of the file
// survives byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    static const char* const kSections[] = {"Page_Overlays", "Page_Func", "page_audio", "Page_Scale/Output"};
    static const char* const kKeys[] = {"Virtical Margin", "Configuration", "Output Format", "audio embedding"};
    const char* section = kSections[data[0] & 3];
    const char* key = kKeys[(data[0] >> 2) & 3];
    const std::string original(reinterpret_cast<const char*>(data + 1), size - 1);

    varnel::ProfileText profile(original);
    (void)varnel::ProfileByte(profile.Read(section, key));
    profile.Update(section, key, "42");
    if (profile.Read(section, key) != std::optional<std::string>("42")) {
        std::abort();
    }
    // The text written reads back the same when parsed afresh.
    if (varnel::ProfileText(profile.Text()).Read(section, key) != std::optional<std::string>("42")) {
        std::abort();
    }
    // Whatever the update changed lies within one line (a value replaced) or
    // is an insertion: the rest of the file is the same byte for byte.
    const std::string updated = profile.Text();
    std::size_t prefix = 0;
    while (prefix < original.size() && prefix < updated.size() && original[prefix] == updated[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < original.size() - prefix && suffix < updated.size() - prefix &&
           original[original.size() - 1 - suffix] == updated[updated.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::string_view removed = std::string_view(original).substr(prefix, original.size() - prefix - suffix);
    if (removed.find('\n') != std::string_view::npos) {
        std::abort();
    }
    return 0;
}
