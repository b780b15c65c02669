#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// ScreenId::kPurchaseErrorReported: the server accepted the report of a
// purchase problem; OK closes it.
class TWLShopPurchaseErrorReportedEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_error_reported.gebi";

    TWLShopPurchaseErrorReportedEventTarget();
    ~TWLShopPurchaseErrorReportedEventTarget() override;

    // Bound from the scene file while shown; holds a reference.
    engine::GEMenuItemImage* m_pOKButton = nullptr;

private:
    SceneBindingTable bindings() override;
    void actionOKButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
