/*
 * Runs the buy confirmation popup. The scene file binds a title, a description and three buttons.
 * Buy answers true, while Cancel and Close both answer false, and each press goes through
 * closeWith, which records the answer and starts closing. The shop reads confirmed once the popup
 * is done.
 */
#include "game/shop/TWLShopConfirmEventTarget.h"

#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

TWLShopConfirmEventTarget::TWLShopConfirmEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLShopConfirmEventTarget::~TWLShopConfirmEventTarget() {
    // Lets go of the members the binding table retained.
    releaseBoundMembers();
}

SceneBindingTable TWLShopConfirmEventTarget::bindings() {
    // The base popup's bindings come first, then this popup's members and callbacks; each name
    // must match the scene file.
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pCancelButton", m_pCancelButton)
        .retainedMember("m_pBuyButton", m_pBuyButton)
        .menuItem("actionCloseButtonDidClick:", &TWLShopConfirmEventTarget::actionCloseButtonDidClick)
        .menuItem("actionCancelButtonDidClick:", &TWLShopConfirmEventTarget::actionCancelButtonDidClick)
        .menuItem("actionBuyButtonDidClick:", &TWLShopConfirmEventTarget::actionBuyButtonDidClick);
}

void TWLShopConfirmEventTarget::closeWith(bool buy) {
    // A second press of the same showing must not change the answer the shop reads.
    if (isClosing()) {
        return;
    }
    // confirmed is written before closing begins, so the value is final by the time the close
    // starts.
    confirmed = buy;
    closeOnPress();
}

void TWLShopConfirmEventTarget::actionBuyButtonDidClick(GEObject*) {
    closeWith(true);
}

void TWLShopConfirmEventTarget::actionCancelButtonDidClick(GEObject*) {
    closeWith(false);
}

void TWLShopConfirmEventTarget::actionCloseButtonDidClick(GEObject*) {
    closeWith(false);
}

}  // namespace VRKLibrary
