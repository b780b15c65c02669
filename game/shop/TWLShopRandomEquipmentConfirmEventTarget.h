#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
class GESprite;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

// Screen 58: the draw's result with confetti; OK closes it.
class TWLShopRandomEquipmentConfirmEventTarget : public BlankET {
public:
    static constexpr char kLayoutFile[] = "c_popup_random_money.gebi";
    static constexpr char kConfettiFile[] = "c_result_confetti.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    TWLShopRandomEquipmentConfirmEventTarget() = default;
    ~TWLShopRandomEquipmentConfirmEventTarget() override;

    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Both values shown by the next showing.
    void setResult(int value);

    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;
    engine::GESprite* m_pRewardImageSprite = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void releaseBoundMembers();
    void actionOKButtonDidClick(engine::GEObject* sender);

    engine::extension::GEBAnimationManager* m_confettiAnimations = nullptr;
    int m_result1 = 0;
    int m_result2 = 0;
    bool m_closing = false;
};

}  // namespace VRKLibrary
