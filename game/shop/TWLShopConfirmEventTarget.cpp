#include "game/shop/TWLShopConfirmEventTarget.h"

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopConfirmEventTarget::~TWLShopConfirmEventTarget() {
    releaseBoundMembers();
}

bool TWLShopConfirmEventTarget::blocksInputBelow() {
    return true;
}

void TWLShopConfirmEventTarget::buildUI() {
    m_closing = false;
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(m_title.c_str());
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(m_description.c_str());
    }
}

void TWLShopConfirmEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopConfirmEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopConfirmEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
    engine::releaseRetained(m_pCloseButton);
    engine::releaseRetained(m_pCancelButton);
    engine::releaseRetained(m_pBuyButton);
}

bool TWLShopConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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
    } else if (name == "m_pCancelButton") {
        engine::assignRetained(m_pCancelButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pBuyButton") {
        engine::assignRetained(m_pBuyButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLShopConfirmEventTarget::resolveMenuItemSelector(GEObject* target, GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&TWLShopConfirmEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionCancelButtonDidClick:") {
        return engine::menu_selector(&TWLShopConfirmEventTarget::actionCancelButtonDidClick);
    }
    if (name == "actionBuyButtonDidClick:") {
        return engine::menu_selector(&TWLShopConfirmEventTarget::actionBuyButtonDidClick);
    }
    return nullptr;
}

void TWLShopConfirmEventTarget::setTitle(const char* text) {
    m_title = text != nullptr ? text : "";
}

void TWLShopConfirmEventTarget::setDescription(const char* text) {
    m_description = text != nullptr ? text : "";
}

void TWLShopConfirmEventTarget::closeWith(bool buy) {
    // A second press of the same showing must not change the answer the shop reads.
    if (m_closing) {
        return;
    }
    m_closing = true;
    playButtonSound();
    confirmed = buy;
    TWLEventTargetManager::getInstance()->popTarget(this);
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
