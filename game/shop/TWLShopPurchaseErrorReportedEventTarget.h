#pragma once

#include "game/shop/ShopMessagePopupEventTarget.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// Screen 60: the server accepted the report of a purchase problem; OK closes it.
class TWLShopPurchaseErrorReportedEventTarget : public ShopMessagePopupEventTarget {
public:
    static constexpr char kLayoutFile[] = "c_popup_purchase_error_reported.gebi";

    TWLShopPurchaseErrorReportedEventTarget();
    ~TWLShopPurchaseErrorReportedEventTarget() override;

    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;

    // Bound from the scene file while shown; holds a reference.
    engine::GEMenuItemImage* m_pOKButton = nullptr;

private:
    void releaseBoundMembers() override;
    void actionOKButtonDidClick(engine::GEObject* sender);
};

}  // namespace VRKLibrary
