#pragma once

#include <cstdint>
#include <string>

#include "game/course/DataList.h"
#include "game/course/SGroupData.h"

namespace VRKLibrary {

// The groups of platform patterns, with the draw that turns a group into a pattern id.
class GroupDataList : public DataList<std::int16_t, SGroupData> {
public:
    GroupDataList() = default;
    explicit GroupDataList(const std::string& fileName) { loadFromFile(fileName); }

    // A pattern id drawn with rand() % 100 over the entries' chances in file
    // order; 0 (the safe pattern) for a draw past the chances, a group
    // without entries, or a group the table lacks.
    int pickFromGroup(std::int16_t groupId) const;
};

}  // namespace VRKLibrary
