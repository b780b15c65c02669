#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseErrorReportedEventTarget::TWLShopPurchaseErrorReportedEventTarget()
    : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLShopPurchaseErrorReportedEventTarget::~TWLShopPurchaseErrorReportedEventTarget() {
    releaseBoundMembers();
}

void TWLShopPurchaseErrorReportedEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pOKButton);
}

bool TWLShopPurchaseErrorReportedEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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
    } else if (name == "m_pOKButton") {
        engine::assignRetained(m_pOKButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopPurchaseErrorReportedEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionOKButtonDidClick:") {
        return engine::menu_selector(&TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick);
    }
    return nullptr;
}

void TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

}  // namespace VRKLibrary
