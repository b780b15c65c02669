#include "game/shop/ShopMessagePopupEventTarget.h"

#include "engine/core/GENode.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

namespace VRKLibrary {

ShopMessagePopupEventTarget::ShopMessagePopupEventTarget(const char* layoutFile) : m_layoutFile(layoutFile) {}

ShopMessagePopupEventTarget::~ShopMessagePopupEventTarget() {
    sharedBindings().releaseMembers();
    engine::releaseRetained(m_pTitleLabelTTF);
    engine::releaseRetained(m_pDescriptionLabelTTF);
}

bool ShopMessagePopupEventTarget::blocksInputBelow() {
    return true;
}

void ShopMessagePopupEventTarget::buildUI() {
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
    showContent();
}

void ShopMessagePopupEventTarget::loadLayout() {
    root = loadScreenLayout(m_layoutFile, this);
}

void ShopMessagePopupEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void ShopMessagePopupEventTarget::releaseBoundMembers() {
    popupBindings().releaseMembers();
    sharedBindings().releaseMembers();
}

SceneBindingTable ShopMessagePopupEventTarget::sharedBindings() {
    return SceneBindingTable(this).retainedMember("m_pBGNode", m_pBGNode);
}

bool ShopMessagePopupEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                       engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    filterFrameCorner(memberName->getString(), node);
    return sharedBindings().assignMemberVariable(target, memberName, node) ||
           popupBindings().assignMemberVariable(target, memberName, node);
}

engine::SEL_MenuHandler ShopMessagePopupEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                             engine::GEString* selectorName) {
    return popupBindings().resolveMenuItemSelector(target, selectorName);
}

void ShopMessagePopupEventTarget::setTitle(const char* text) {
    m_title = text != nullptr ? text : "";
}

void ShopMessagePopupEventTarget::setDescription(const char* text) {
    m_description = text != nullptr ? text : "";
}

bool ShopMessagePopupEventTarget::closeOnce() {
    if (m_closing) {
        return false;
    }
    m_closing = true;
    TWLEventTargetManager::getInstance()->popTarget(this);
    return true;
}

bool ShopMessagePopupEventTarget::closeOnPress() {
    if (m_closing) {
        return false;
    }
    playButtonSound();
    return closeOnce();
}

}  // namespace VRKLibrary
