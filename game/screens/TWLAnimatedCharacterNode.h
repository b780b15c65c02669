#pragma once

#include <string>

#include "game/screens/TWLAnimatedPreviewNode.h"

namespace VRKLibrary {

// One of the seven characters standing and waving ("c_shop_character.gebi").
class TWLAnimatedCharacterNode : public TWLAnimatedPreviewNode {
public:
    static constexpr char kLayoutFile[] = "c_shop_character.gebi";
    static constexpr int kCount = 7;

    // Index 0 to 6; any other index shows nothing.
    explicit TWLAnimatedCharacterNode(int index);
};

// "ch01" to "ch07" give 0 to 6; any other key 0.
int characterIndexFromKey(const std::string& key);

}  // namespace VRKLibrary
