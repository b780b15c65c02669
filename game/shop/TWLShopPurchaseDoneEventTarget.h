#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// ScreenId::kPurchaseDone: tells the player that a purchase went through, with
// the title and description its caller gave before showing it; OK and Close
// only close it. Base of the one-message popups.
class TWLShopPurchaseDoneEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_done.gebi";

    TWLShopPurchaseDoneEventTarget();
    ~TWLShopPurchaseDoneEventTarget() override;

    // Bound from the scene file while shown; each holds a reference.
    engine::GEMenuItemImage* m_pCloseButton = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;

protected:
    SceneBindingTable bindings() override;

    void actionOKButtonDidClick(engine::GEObject* sender);
    void actionCloseButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
