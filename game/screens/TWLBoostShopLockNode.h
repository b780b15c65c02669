#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

class SceneBindingTable;

// The lock over a boost the player's level does not reach yet: 42 x 42,
// showing the level that opens it ("Lv.%d").
class TWLBoostShopLockNode : public engine::GENode, public engine::extension::GEBMemberVariableAssigner {
public:
    static constexpr char kLayoutFile[] = "s_main_boost_lock.gebi";
    static constexpr float kSide = 42.0f;

    explicit TWLBoostShopLockNode(int level);
    ~TWLBoostShopLockNode() override;
    TWLBoostShopLockNode(const TWLBoostShopLockNode&) = delete;
    TWLBoostShopLockNode& operator=(const TWLBoostShopLockNode&) = delete;

    virtual void loadLayout();
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;

    int getRequiredLevel() const { return m_requiredLevel; }

    engine::GENode* root = nullptr;
    engine::GELabelTTF* m_pMaskDescriptonLabelTTF = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    int m_requiredLevel = 0;
};

}  // namespace VRKLibrary
