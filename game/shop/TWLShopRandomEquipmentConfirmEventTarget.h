#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
class GESprite;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kRandomEquipmentConfirm: the draw's result with confetti; OK closes
// it.
class TWLShopRandomEquipmentConfirmEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_random_money.gebi";

    TWLShopRandomEquipmentConfirmEventTarget();
    ~TWLShopRandomEquipmentConfirmEventTarget() override;

    void releaseUI() override;

    // Both values shown by the next showing.
    void setResult(int value);

    engine::GEMenuItemImage* m_pOKButton = nullptr;
    engine::GESprite* m_pRewardImageSprite = nullptr;

private:
    SceneBindingTable bindings() override;
    // The results and the confetti.
    void showContent() override;
    void actionOKButtonDidClick(engine::GEObject* sender);

    engine::extension::GEBAnimationManager* m_confettiAnimations = nullptr;
    int m_result1 = 0;
    int m_result2 = 0;
};

}  // namespace VRKLibrary
