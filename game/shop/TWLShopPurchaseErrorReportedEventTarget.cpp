/*
 * A one-button popup whose layout file supplies the OK button, which closes it through
 * closeOnPress.
 */
#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"

#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

TWLShopPurchaseErrorReportedEventTarget::TWLShopPurchaseErrorReportedEventTarget()
    : ShopMessagePopupEventTarget(kLayoutFile) {}

// Releases the reference held by the bound OK button.
TWLShopPurchaseErrorReportedEventTarget::~TWLShopPurchaseErrorReportedEventTarget() {
    releaseBoundMembers();
}

SceneBindingTable TWLShopPurchaseErrorReportedEventTarget::bindings() {
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionOKButtonDidClick:", &TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick);
}

void TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

}  // namespace VRKLibrary
