/*
 * Adds the contact and later buttons to the base popup's table and routes their presses. Both
 * buttons close the popup, and contact then asks the in-app item manager to report the purchase
 * error.
 */
#include "game/shop/TWLShopPurchaseErrorEventTarget.h"

#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopInAppItemManager.h"

using engine::GEObject;

namespace VRKLibrary {

TWLShopPurchaseErrorEventTarget::TWLShopPurchaseErrorEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

// Releases the references held by the bound buttons.
TWLShopPurchaseErrorEventTarget::~TWLShopPurchaseErrorEventTarget() {
    releaseBoundMembers();
}

SceneBindingTable TWLShopPurchaseErrorEventTarget::bindings() {
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pContactButton", m_pContactButton)
        .retainedMember("m_pLaterButton", m_pLaterButton)
        .menuItem("actionContactButtonDidClick:", &TWLShopPurchaseErrorEventTarget::actionContactButtonDidClick)
        .menuItem("actionLaterButtonDidClick:", &TWLShopPurchaseErrorEventTarget::actionLaterButtonDidClick);
}

// The report is sent only when closeOnPress returns true; otherwise the press does nothing more.
void TWLShopPurchaseErrorEventTarget::actionContactButtonDidClick(GEObject*) {
    // Off the stack first, so the wait overlay of the report is never under it.
    if (closeOnPress()) {
        TWLShopInAppItemManager::getInstance()->reportPurchaseError();
    }
}

void TWLShopPurchaseErrorEventTarget::actionLaterButtonDidClick(GEObject*) {
    closeOnPress();
}

}  // namespace VRKLibrary
