/*
 * Turns a group id into a platform pattern id by a percentage draw.
 */
#include "game/course/GroupDataList.h"

#include <cstdlib>

namespace VRKLibrary {

int GroupDataList::pickFromGroup(std::int16_t groupId) const {
    const SGroupData* group = at(groupId);
    if (group == nullptr) {
        return 0;
    }
    // With chances 30 and 50, a draw of 45 passes 30, leaves 15 and picks the second entry.
    int draw = std::rand() % 100;
    for (const SGroupData::Entry& entry : group->entries) {
        if (draw < entry.percent) {
            return entry.platformId;
        }
        draw -= entry.percent;
    }
    return 0;
}

}  // namespace VRKLibrary
