// The man page and the shell completion name every setting and value the
// tool takes, so that they cannot drift from the tool.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "pagelogic/with_family.h"

namespace varnel {
namespace {

std::string SourceFile(const char* path)
{
    std::ifstream file(std::string(VARNEL_SOURCE_DIR) + "/" + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every setting name and list text of `Family` (for both firmware lists and
// both KV5820 sources) is found in `text`.
template <typename Family>
void ExpectEverySettingIn(const std::string& text, const char* where)
{
    typename Family::State older;
    typename Family::State newer;
    newer.status.versionLow = 255;
    typename Family::State fromAv = newer;
    if constexpr (requires { fromAv.status.outputSource; }) {
        fromAv.status.outputSource = 1;
    }
    for (const auto* setting : Family::SettingDescriptors()) {
        EXPECT_NE(text.find(setting->name), std::string::npos) << where << ": " << setting->name;
        if (setting->items == nullptr) {
            continue;
        }
        for (const auto& state : {older, newer, fromAv}) {
            for (const std::string& value : setting->items(state)) {
                EXPECT_NE(text.find(value), std::string::npos) << where << ": " << setting->name << " " << value;
            }
        }
    }
}

TEST(Documentation, TheManPageNamesEverySettingAndValue)
{
    // In the page's source: "\-" stands for '-', and lines wrap anywhere.
    std::string page = std::regex_replace(SourceFile("packaging/man/varnelctl.1"), std::regex(R"(\\-)"), "-");
    page = std::regex_replace(page, std::regex("\n"), " ");
    ASSERT_FALSE(page.empty());
    ExpectEverySettingIn<Kv4410Family>(page, "man page");
    ExpectEverySettingIn<Kv5820Family>(page, "man page");
    for (const char* command :
         {"list", "status", "set", "rename", "check", "save-slot", "defaults", "save-settings", "load-settings",
          "--device", "--simulate", "--sim-log", "--record", "replay:", "--trace", "--version"}) {
        EXPECT_NE(page.find(command), std::string::npos) << command;
    }
}

TEST(Documentation, TheCompletionOffersEverySettingAndValue)
{
    const std::string completion = SourceFile("packaging/completion/varnelctl");
    ASSERT_FALSE(completion.empty());
    ExpectEverySettingIn<Kv4410Family>(completion, "completion");
    ExpectEverySettingIn<Kv5820Family>(completion, "completion");
}

}  // namespace
}  // namespace varnel
