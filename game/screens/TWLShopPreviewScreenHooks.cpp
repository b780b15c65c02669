#include "game/screens/TWLShopPreviewScreenHooks.h"

#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"

namespace VRKLibrary {

namespace {

engine::GENode* prepared(TWLAnimatedPreviewNode* node) {
    node->autorelease();
    // Placed by the anchor of the box it stands in for.
    node->setIgnoreAnchorPointForPosition(false);
    return node;
}

}  // namespace

engine::GENode* TWLShopPreviewScreenHooks::createCharacterNode(const std::string& resourceKey) {
    return prepared(new TWLAnimatedCharacterNode(characterIndexFromKey(resourceKey)));
}

engine::GENode* TWLShopPreviewScreenHooks::createPetNode(const std::string& resourceKey) {
    return prepared(new TWLAnimatedPetNode(petIndexFromKey(resourceKey)));
}

}  // namespace VRKLibrary
