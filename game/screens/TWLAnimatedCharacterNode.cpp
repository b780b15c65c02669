/*
 * Builds a character preview on the shared preview node and reads character keys with the shared
 * two-digit parser.
 */
#include "game/screens/TWLAnimatedCharacterNode.h"

#include "game/screens/TWLAnimatedPetNode.h"

namespace VRKLibrary {

TWLAnimatedCharacterNode::TWLAnimatedCharacterNode(int index)
    : TWLAnimatedPreviewNode(kLayoutFile, "m_pChar", kCount, index, engine::GESize(144, 156)) {}

int characterIndexFromKey(const std::string& key) {
    return numberedKeyIndex(key, "ch", TWLAnimatedCharacterNode::kCount);
}

}  // namespace VRKLibrary
