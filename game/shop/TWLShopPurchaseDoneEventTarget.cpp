#include "game/shop/TWLShopPurchaseDoneEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLShopPurchaseDoneEventTarget::~TWLShopPurchaseDoneEventTarget() {
    releaseBoundMembers();
}

bool TWLShopPurchaseDoneEventTarget::blocksInputBelow() {
    return true;
}

void TWLShopPurchaseDoneEventTarget::buildUI() {
    beginShowing();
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

void TWLShopPurchaseDoneEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLShopPurchaseDoneEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLShopPurchaseDoneEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

bool TWLShopPurchaseDoneEventTarget::assignMemberVariable(GEObject* target, GEString* memberName,
                                                          engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLShopPurchaseDoneEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pOKButton", m_pOKButton)
        .menuItem("actionCloseButtonDidClick:", &TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick)
        .menuItem("actionOKButtonDidClick:", &TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick);
}

engine::SEL_MenuHandler TWLShopPurchaseDoneEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                                engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

void TWLShopPurchaseDoneEventTarget::setTitle(const char* text) {
    m_title = text != nullptr ? text : "";
}

void TWLShopPurchaseDoneEventTarget::setDescription(const char* text) {
    m_description = text != nullptr ? text : "";
}

bool TWLShopPurchaseDoneEventTarget::closeOnce() {
    if (m_closing) {
        return false;
    }
    m_closing = true;
    TWLEventTargetManager::getInstance()->popTarget(this);
    return true;
}

void TWLShopPurchaseDoneEventTarget::actionOKButtonDidClick(GEObject*) {
    if (isClosing()) {
        return;
    }
    playButtonSound();
    closeOnce();
}

void TWLShopPurchaseDoneEventTarget::actionCloseButtonDidClick(GEObject*) {
    actionOKButtonDidClick(nullptr);
}

}  // namespace VRKLibrary
