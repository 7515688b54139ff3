#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace varnel::testing {

// The seed of a randomised test: a fixed one, so that every run does the
// same; VARNEL_SOAK_SEED=random asks for a fresh one, and VARNEL_SOAK_SEED=N
// replays seed N. The seed is printed either way.
inline std::uint32_t SoakSeed()
{
    constexpr std::uint32_t kFixedSeed = 20261215;
    const char* asked = std::getenv("VARNEL_SOAK_SEED");
    std::uint32_t seed = kFixedSeed;
    if (asked != nullptr && std::string(asked) == "random") {
        seed = std::random_device{}();
    } else if (asked != nullptr && *asked != '\0') {
        seed = static_cast<std::uint32_t>(std::strtoul(asked, nullptr, 10));
    }
    std::cout << "soak seed " << seed << " (VARNEL_SOAK_SEED=" << seed << " replays it)\n";
    return seed;
}

}  // namespace varnel::testing
