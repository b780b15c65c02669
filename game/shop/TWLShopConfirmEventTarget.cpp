#include "game/shop/TWLShopConfirmEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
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
    bindings().releaseMembers();
}

bool TWLShopConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLShopConfirmEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pCancelButton", m_pCancelButton)
        .retainedMember("m_pBuyButton", m_pBuyButton)
        .menuItem("actionCloseButtonDidClick:", &TWLShopConfirmEventTarget::actionCloseButtonDidClick)
        .menuItem("actionCancelButtonDidClick:", &TWLShopConfirmEventTarget::actionCancelButtonDidClick)
        .menuItem("actionBuyButtonDidClick:", &TWLShopConfirmEventTarget::actionBuyButtonDidClick);
}

engine::SEL_MenuHandler TWLShopConfirmEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                           engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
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
