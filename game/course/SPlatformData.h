#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VRKLibrary {

// A platform pattern of "PlatformData.txt" (and a record of "GondolaData.txt"):
// one layout character per 60-unit column and the jelly layouts laid over it.
struct SPlatformData {
    // The platform manager lays exactly this many columns of a pattern.
    static constexpr std::size_t kColumnCount = 12;

    std::int16_t id = 0;
    // Nonzero: every layout of jellyIds is laid; 0: one of them at random.
    std::uint8_t allJellies = 0;
    std::string layout;
    // Kept with the record; the game does not read them.
    std::string auxBytes;
    std::vector<std::int16_t> jellyIds;
};

}  // namespace VRKLibrary
