#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/device_records.h"

namespace varnel {

// List texts of the KV4410 setting pages, by position.
std::vector<std::string> Kv4410OutputFormatItems(std::uint8_t versionLow);  // 16 base or 22 extended
std::vector<std::string> Kv4410ColorSpaceItems();
std::vector<std::string> Kv4410AvOutputItems();
std::vector<std::string> Kv4410DeEmbeddingItems();      // "SDI Channel 1-2" .. "SDI Channel 15-16"
std::vector<std::string> Kv4410EmbeddingItems();        // the labels of the four radio buttons
std::vector<std::string> Kv4410HdmiAudioSourceItems();  // the audio page's hidden HDMI audio source list
std::vector<std::string> Kv4410EmbeddingTargetItems();  // the audio page's two hidden target lists

// What the status page shows of `status` and `customName`.
struct Kv4410StatusTexts {
    std::u16string name;
    std::string firmware;
    std::string sdiInput;
    std::string hdmiOutput;
    std::string avOutput;
    std::string audioDeEmbedding;
    std::string audioEmbedding;
    std::string colorSpace;
};

Kv4410StatusTexts MakeKv4410StatusTexts(const Kv4410State& state);

}  // namespace varnel
