#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseDoneEventTarget::TWLShopPurchaseDoneEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLShopPurchaseDoneEventTarget::~TWLShopPurchaseDoneEventTarget() {
    releaseBoundMembers();
}

void TWLShopPurchaseDoneEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
    engine::releaseRetained(m_pCloseButton);
    engine::releaseRetained(m_pOKButton);
}

bool TWLShopPurchaseDoneEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                          engine::GENode* node) {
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
    } else if (name == "m_pTitleLabelTTF") {
        engine::assignRetained(m_pTitleLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pDescriptionLabelTTF") {
        engine::assignRetained(m_pDescriptionLabelTTF, dynamic_cast<engine::GELabelTTF*>(node));
    } else if (name == "m_pCloseButton") {
        engine::assignRetained(m_pCloseButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pOKButton") {
        engine::assignRetained(m_pOKButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopPurchaseDoneEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                                GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionOKButtonDidClick:") {
        return engine::menu_selector(&TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick);
    }
    return nullptr;
}

void TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick(GEObject*) {
    closeOnPress();
}

void TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick(GEObject*) {
    actionOKButtonDidClick(nullptr);
}

}  // namespace VRKLibrary
