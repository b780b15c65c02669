#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// ScreenId::kPurchaseError: the store holds a paid purchase that no pending
// record matches. Contact closes the popup and has the purchase reported to the
// server; Later only closes it (the lobby finds the purchase again next time).
class TWLShopPurchaseErrorEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_error.gebi";

    TWLShopPurchaseErrorEventTarget();
    ~TWLShopPurchaseErrorEventTarget() override;

    // Bound from the scene file while shown; each holds a reference.
    engine::GEMenuItemImage* m_pContactButton = nullptr;
    engine::GEMenuItemImage* m_pLaterButton = nullptr;

private:
    SceneBindingTable bindings() override;
    void actionContactButtonDidClick(engine::GEObject* sender);
    void actionLaterButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
