#include "game/shop/TWLBoostConfirmEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLBoostConfirmEventTarget::~TWLBoostConfirmEventTarget() {
    releaseBoundMembers();
}

bool TWLBoostConfirmEventTarget::blocksInputBelow() {
    return true;
}

void TWLBoostConfirmEventTarget::buildUI() {
    addDimLayer(this, kDimOpacity);
    releaseBoundMembers();
    root = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    m_animator.springOpen(root);
}

void TWLBoostConfirmEventTarget::loadLayout() {
    root = loadScreenLayout(kLayoutFile, this);
}

void TWLBoostConfirmEventTarget::releaseUI() {
    releaseBoundMembers();
    root = nullptr;
    releaseAllObjects();
}

void TWLBoostConfirmEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

bool TWLBoostConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
    if (memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    filterFrameCorner(name, node);
    return bindings().assignMemberVariable(target, memberName, node);
}

SceneBindingTable TWLBoostConfirmEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pPlayButton", m_pPlayButton)
        .retainedMember("m_pGetCoinButton", m_pGetCoinButton)
        .menuItem("actionCloseButtonDidClick:", &TWLBoostConfirmEventTarget::actionCloseButtonDidClick)
        .menuItem("actionPlayButtonDidClick:", &TWLBoostConfirmEventTarget::actionPlayButtonDidClick)
        .menuItem("actionGetCoinButtonDidClick:", &TWLBoostConfirmEventTarget::actionGetCoinButtonDidClick);
}

engine::SEL_MenuHandler TWLBoostConfirmEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                            engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

void TWLBoostConfirmEventTarget::closeWith(int chosen) {
    // The first press of a showing decides; the lobby must not read a second answer.
    if (m_animator.isClosing()) {
        return;
    }
    playButtonSound();
    answer = chosen;
    if (chosen == kAnswerPlay) {
        if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
            for (int slot = 0; slot < 3; ++slot) {
                me->setLastUsedMagicItemSeq(slot, 0);
            }
        }
    }
    m_animator.beginClose(this, root, this, engine::callfunc_selector(&TWLBoostConfirmEventTarget::popSelf));
}

void TWLBoostConfirmEventTarget::popSelf() {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

void TWLBoostConfirmEventTarget::actionPlayButtonDidClick(GEObject*) {
    closeWith(kAnswerPlay);
}

void TWLBoostConfirmEventTarget::actionGetCoinButtonDidClick(GEObject*) {
    closeWith(kAnswerGetCoin);
}

void TWLBoostConfirmEventTarget::actionCloseButtonDidClick(GEObject*) {
    closeWith(kAnswerClose);
}

}  // namespace VRKLibrary
