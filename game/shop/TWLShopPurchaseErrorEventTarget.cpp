#include "game/shop/TWLShopPurchaseErrorEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopInAppItemManager.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseErrorEventTarget::TWLShopPurchaseErrorEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLShopPurchaseErrorEventTarget::~TWLShopPurchaseErrorEventTarget() {
    releaseBoundMembers();
}

void TWLShopPurchaseErrorEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pContactButton);
    engine::releaseRetained(m_pLaterButton);
}

bool TWLShopPurchaseErrorEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pBGNode") {
        engine::assignRetained(m_pBGNode, node);
    } else if (name == "m_pContactButton") {
        engine::assignRetained(m_pContactButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pLaterButton") {
        engine::assignRetained(m_pLaterButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopPurchaseErrorEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionContactButtonDidClick:") {
        return engine::menu_selector(&TWLShopPurchaseErrorEventTarget::actionContactButtonDidClick);
    }
    if (name == "actionLaterButtonDidClick:") {
        return engine::menu_selector(&TWLShopPurchaseErrorEventTarget::actionLaterButtonDidClick);
    }
    return nullptr;
}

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
