#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// ScreenId::kShopConfirm: asks the player to confirm a purchase in game
// currency, with the title and description its caller gave before showing it.
// It buys nothing: Buy, Cancel or Close close it, and the shop below reads
// `confirmed` when the popup is taken off the stack.
class TWLShopConfirmEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_confirm.gebi";

    TWLShopConfirmEventTarget();
    ~TWLShopConfirmEventTarget() override;

    // Bound from the scene file while shown; each holds a reference.
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pCancelButton = nullptr;
    engine::GEMenuItemImage* m_pBuyButton = nullptr;
    // True when the last showing was closed with Buy.
    bool confirmed = false;

private:
    SceneBindingTable bindings() override;
    // Records the answer and takes the popup off the stack, once per showing.
    void closeWith(bool buy);

    void actionBuyButtonDidClick(engine::GEObject* sender);
    void actionCancelButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
