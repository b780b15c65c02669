#pragma once

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// The lock over a boost the player's level does not reach yet: 42 x 42,
// showing the level that opens it ("Lv.%d").
class TWLBoostShopLockNode : public SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "s_main_boost_lock.gebi";
    static constexpr float kSide = 42.0f;

    explicit TWLBoostShopLockNode(int level);
    ~TWLBoostShopLockNode() override;
    TWLBoostShopLockNode(const TWLBoostShopLockNode&) = delete;
    TWLBoostShopLockNode& operator=(const TWLBoostShopLockNode&) = delete;

    virtual void loadLayout();

    int getRequiredLevel() const { return m_requiredLevel; }

    engine::GENode* root = nullptr;
    engine::GELabelTTF* m_pMaskDescriptonLabelTTF = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    int m_requiredLevel = 0;
};

}  // namespace VRKLibrary
