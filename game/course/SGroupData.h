#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VRKLibrary {

// A group of "GroupData.txt": platform patterns with their chances in percent.
struct SGroupData {
    struct Entry {
        std::int16_t platformId = 0;
        // Signed: a negative chance is never drawn and raises the draw left
        // for the entries after it.
        std::int8_t percent = 0;
        // The fourth byte of an entry, kept and not read.
        std::uint8_t unused = 0;
    };

    std::int16_t id = 0;
    // Kept with the record; the game does not read them.
    std::string spare;
    std::vector<Entry> entries;
};

}  // namespace VRKLibrary
