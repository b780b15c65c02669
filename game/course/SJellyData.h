#pragma once

#include <cstdint>
#include <string>

namespace VRKLibrary {

// A jelly layout of "JellyData.txt": per jelly slot (two per platform
// column) a height code and a kind code.
struct SJellyData {
    // The jelly manager copies both texts into buffers of this many characters.
    static constexpr std::size_t kMaxSlots = 25;

    std::int16_t id = 0;
    // "0" to "9", "a" to "f": the jelly line; anything else leaves the slot empty.
    std::string heights;
    // Kept with the record; the game does not read them.
    std::string spare;
    // The kind of jelly per slot; at least as long as heights.
    std::string codes;
};

}  // namespace VRKLibrary
