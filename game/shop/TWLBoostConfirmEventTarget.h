#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// ScreenId::kBoostConfirm: the player pressed Play with boosts the coins do not
// cover. Play (without the boosts: the three choices are dropped), Get Coin or
// Close; the lobby reads `answer` when the popup leaves the stack, 0.15 s after
// the press. A second press while closing is ignored.
class TWLBoostConfirmEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_confirm.gebi";
    static constexpr int kAnswerPlay = 1;
    static constexpr int kAnswerGetCoin = 2;
    static constexpr int kAnswerClose = 3;

    TWLBoostConfirmEventTarget();
    ~TWLBoostConfirmEventTarget() override;

    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pPlayButton = nullptr;
    engine::GEMenuItemImage* m_pGetCoinButton = nullptr;
    // The button that closed the last showing; 0 before the first.
    int answer = 0;

private:
    SceneBindingTable bindings() override;
    // The opening spring.
    void showContent() override;
    void closeWith(int chosen);

    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionPlayButtonDidClick(engine::GEObject* sender);
    void actionGetCoinButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
