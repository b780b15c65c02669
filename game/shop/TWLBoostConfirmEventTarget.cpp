#include "game/shop/TWLBoostConfirmEventTarget.h"

#include <string>

#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

TWLBoostConfirmEventTarget::TWLBoostConfirmEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLBoostConfirmEventTarget::~TWLBoostConfirmEventTarget() {
    releaseBoundMembers();
}

void TWLBoostConfirmEventTarget::showContent() {
    m_animator.springOpen(root);
}

void TWLBoostConfirmEventTarget::releaseBoundMembers() {
    engine::releaseRetained(m_pBGNode);
    engine::releaseRetained(m_pCloseButton);
    engine::releaseRetained(m_pPlayButton);
    engine::releaseRetained(m_pGetCoinButton);
}

bool TWLBoostConfirmEventTarget::assignMemberVariable(GEObject* target, GEString* memberName, engine::GENode* node) {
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
    } else if (name == "m_pCloseButton") {
        engine::assignRetained(m_pCloseButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pPlayButton") {
        engine::assignRetained(m_pPlayButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else if (name == "m_pGetCoinButton") {
        engine::assignRetained(m_pGetCoinButton, dynamic_cast<engine::GEMenuItemImage*>(node));
    } else {
        return false;
    }
    return true;
}

engine::SEL_MenuHandler TWLBoostConfirmEventTarget::resolveMenuItemSelector(GEObject* target,
                                                                            GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionCloseButtonDidClick:") {
        return engine::menu_selector(&TWLBoostConfirmEventTarget::actionCloseButtonDidClick);
    }
    if (name == "actionPlayButtonDidClick:") {
        return engine::menu_selector(&TWLBoostConfirmEventTarget::actionPlayButtonDidClick);
    }
    if (name == "actionGetCoinButtonDidClick:") {
        return engine::menu_selector(&TWLBoostConfirmEventTarget::actionGetCoinButtonDidClick);
    }
    return nullptr;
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
