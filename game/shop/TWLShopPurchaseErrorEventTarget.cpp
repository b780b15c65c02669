#include "game/shop/TWLShopPurchaseErrorEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopInAppItemManager.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseErrorEventTarget::~TWLShopPurchaseErrorEventTarget() {
    releaseBoundMembers();
}

void TWLShopPurchaseErrorEventTarget::buildUI() {
    m_closing = false;
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
}

void TWLShopPurchaseErrorEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopPurchaseErrorEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopPurchaseErrorEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

bool TWLShopPurchaseErrorEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLShopPurchaseErrorEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pContactButton", m_pContactButton)
        .retainedMember("m_pLaterButton", m_pLaterButton)
        .menuItem("actionContactButtonDidClick:", &TWLShopPurchaseErrorEventTarget::actionContactButtonDidClick)
        .menuItem("actionLaterButtonDidClick:", &TWLShopPurchaseErrorEventTarget::actionLaterButtonDidClick);
}

engine::SEL_MenuHandler TWLShopPurchaseErrorEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                                 engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

bool TWLShopPurchaseErrorEventTarget::closeOnce() {
    if (m_closing) {
        return false;
    }
    m_closing = true;
    TWLEventTargetManager::getInstance()->popTarget(this);
    return true;
}

void TWLShopPurchaseErrorEventTarget::actionContactButtonDidClick(GEObject*) {
    if (m_closing) {
        return;
    }
    playButtonSound();
    // Off the stack first, so the wait overlay of the report is never under it.
    closeOnce();
    TWLShopInAppItemManager::getInstance()->reportPurchaseError();
}

void TWLShopPurchaseErrorEventTarget::actionLaterButtonDidClick(GEObject*) {
    if (m_closing) {
        return;
    }
    playButtonSound();
    closeOnce();
}

}  // namespace VRKLibrary
