/*
 * A message popup built from its layout file. Its bindings add a title, a description and two
 * buttons to the base popup's table. Both buttons close it through closeOnPress.
 */
#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

TWLShopPurchaseDoneEventTarget::TWLShopPurchaseDoneEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

// Drops the references that the retained members hold, so none of them outlives the popup.
TWLShopPurchaseDoneEventTarget::~TWLShopPurchaseDoneEventTarget() {
    releaseBoundMembers();
}

// Extends the base table, so the base popup's own bindings are kept. Each string is the name under
// which the scene file refers to the member or the callback.
SceneBindingTable TWLShopPurchaseDoneEventTarget::bindings() {
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionCloseButtonDidClick:", &TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick)
        .menuItem("actionOKButtonDidClick:", &TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick);
}

void TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

void TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick(GEObject*) {
    // Close takes OK's path, so both buttons close the popup the same way.
    actionOKButtonDidClick(nullptr);
}

}  // namespace VRKLibrary
