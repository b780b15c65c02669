#pragma once

#include <string>

#include "game/course/TWLAbilityMap.h"

namespace VRKLibrary {

// One character, pet or boost of "EquipmentData.vkj".
struct TWLEquipmentData {
    int id = 0;
    std::string name;
    // id / 100 + 1: 1 characters, 2 pets, 3 boosts.
    int idGroup = 0;
    // Base name of the equipment's images and animations.
    std::string resourceKey;
    int requiredLevel = 0;
    TWLAbilityMap abilities;
    std::string briefDescription;
    std::string unlockedDescription;
    std::string detailDescription;
    int purchaseType = 0;
};

}  // namespace VRKLibrary
