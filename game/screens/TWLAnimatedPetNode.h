#pragma once

#include <string>

#include "game/screens/TWLAnimatedPreviewNode.h"

namespace VRKLibrary {

// One of the twelve pets floating in place ("c_shop_pet.gebi").
class TWLAnimatedPetNode : public TWLAnimatedPreviewNode {
public:
    static constexpr char kLayoutFile[] = "c_shop_pet.gebi";
    static constexpr int kCount = 12;

    // Index 0 to 11; any other index shows nothing.
    explicit TWLAnimatedPetNode(int index);
};

// "pet01" to "pet12" give 0 to 11; any other key 0.
int petIndexFromKey(const std::string& key);

// prefix + two digits from 01 to count give 0 to count - 1; anything else 0.
int numberedKeyIndex(const std::string& key, const std::string& prefix, int count);

}  // namespace VRKLibrary
