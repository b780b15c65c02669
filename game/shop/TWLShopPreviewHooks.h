#pragma once

#include <string>

namespace engine {
class GENode;
}  // namespace engine

namespace VRKLibrary {

// The animated character and pet nodes that the shop's cards and detail
// popup show live above the shop (the screens); the screens register an
// implementation with install at launch. Until then, and for a key these
// defaults cannot animate, the shop shows the still shop picture.
class TWLShopPreviewHooks {
public:
    virtual ~TWLShopPreviewHooks() = default;

    // An autoreleased animated node of the character or pet of the resource
    // key; null for none.
    virtual engine::GENode* createCharacterNode(const std::string& resourceKey);
    virtual engine::GENode* createPetNode(const std::string& resourceKey);

    // Kept, not owned; null puts the defaults back.
    static void install(TWLShopPreviewHooks* hooks);
    static TWLShopPreviewHooks* current();
};

}  // namespace VRKLibrary
