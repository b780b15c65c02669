#pragma once

#include "game/shop/TWLShopPreviewHooks.h"

namespace VRKLibrary {

// The shop's previews in the game: the lobby's animated character and pet nodes.
class TWLShopPreviewScreenHooks : public TWLShopPreviewHooks {
public:
    engine::GENode* createCharacterNode(const std::string& resourceKey) override;
    engine::GENode* createPetNode(const std::string& resourceKey) override;
};

}  // namespace VRKLibrary
