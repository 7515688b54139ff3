#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/device_records.h"

namespace varnel {

// List texts of the KV5820 setting pages, by position.
std::vector<std::string> Kv5820OutputFormatItems(std::uint8_t versionLow);  // 16 older or 23 newer
std::vector<std::string> Kv5820OutputSourceItems();
// Entry 0 follows the video source: "Follow HDMI" for source 0, else "Follow AV".
std::vector<std::string> Kv5820AudioSourceItems(std::uint8_t outputSource);
std::vector<std::string> Kv5820ImageFlipItems();
std::vector<std::string> Kv5820FreezeItems();

// What the status page shows of `status` and `customName`.
struct Kv5820StatusTexts {
    std::u16string name;
    std::string firmware;
    std::string input;
    std::string output;
    std::string outputSource;
    std::string audioSource;
};

Kv5820StatusTexts MakeKv5820StatusTexts(const Kv5820State& state);

}  // namespace varnel
