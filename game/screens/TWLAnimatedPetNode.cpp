/*
 * Builds a pet preview and holds the key parser that pets and characters share.
 */
#include "game/screens/TWLAnimatedPetNode.h"

#include <cctype>

namespace VRKLibrary {

TWLAnimatedPetNode::TWLAnimatedPetNode(int index)
    : TWLAnimatedPreviewNode(kLayoutFile, "m_pPet", kCount, index, engine::GESize(96, 73)) {}

int petIndexFromKey(const std::string& key) {
    return numberedKeyIndex(key, "pet", TWLAnimatedPetNode::kCount);
}

int numberedKeyIndex(const std::string& key, const std::string& prefix, int count) {
    if (key.size() != prefix.size() + 2 || key.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const unsigned char tens = static_cast<unsigned char>(key[prefix.size()]);
    const unsigned char ones = static_cast<unsigned char>(key[prefix.size() + 1]);
    if (std::isdigit(tens) == 0 || std::isdigit(ones) == 0) {
        return 0;
    }
    // With count 12, "pet07" gives tens '0' and ones '7', number 7 and index 6; "pet13" is past
    // the count and "pet00" below 1, so both give 0.
    const int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= count ? number - 1 : 0;
}

}  // namespace VRKLibrary
