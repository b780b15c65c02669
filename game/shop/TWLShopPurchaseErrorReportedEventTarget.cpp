#include "game/shop/TWLShopPurchaseErrorReportedEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseErrorReportedEventTarget::~TWLShopPurchaseErrorReportedEventTarget() {
    releaseBoundMembers();
}

void TWLShopPurchaseErrorReportedEventTarget::buildUI() {
    m_closing = false;
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
}

void TWLShopPurchaseErrorReportedEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopPurchaseErrorReportedEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopPurchaseErrorReportedEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

bool TWLShopPurchaseErrorReportedEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLShopPurchaseErrorReportedEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionOKButtonDidClick:", &TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick);
}

engine::SEL_MenuHandler TWLShopPurchaseErrorReportedEventTarget::resolveMenuItemSelector(
    engine::GEObject* target, engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

void TWLShopPurchaseErrorReportedEventTarget::actionOKButtonDidClick(GEObject*) {
    if (m_closing) {
        return;
    }
    playButtonSound();
    m_closing = true;
    TWLEventTargetManager::getInstance()->popTarget(this);
}

}  // namespace VRKLibrary
