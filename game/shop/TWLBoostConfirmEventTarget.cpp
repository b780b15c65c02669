/*
 * Runs the popup shown when the chosen boosts cost more than the player's coins. The scene file
 * binds three buttons to the click handlers, and each handler passes its answer to closeWith.
 * closeWith records the answer once, clears the boosts on Play, and starts the close on the layout
 * root. showContent starts the opening on that same root.
 */
#include "game/shop/TWLBoostConfirmEventTarget.h"

#include <string>

#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

TWLBoostConfirmEventTarget::TWLBoostConfirmEventTarget() : ShopMessagePopupEventTarget(kLayoutFile) {}

TWLBoostConfirmEventTarget::~TWLBoostConfirmEventTarget() {
    // Lets go of the buttons the binding table retained before the base class is torn down.
    releaseBoundMembers();
}

void TWLBoostConfirmEventTarget::showContent() {
    beginShowing(root);
}

SceneBindingTable TWLBoostConfirmEventTarget::bindings() {
    return ShopMessagePopupEventTarget::bindings()
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pPlayButton", m_pPlayButton)
        .retainedMember("m_pGetCoinButton", m_pGetCoinButton)
        .menuItem("actionCloseButtonDidClick:", &TWLBoostConfirmEventTarget::actionCloseButtonDidClick)
        .menuItem("actionPlayButtonDidClick:", &TWLBoostConfirmEventTarget::actionPlayButtonDidClick)
        .menuItem("actionGetCoinButtonDidClick:", &TWLBoostConfirmEventTarget::actionGetCoinButtonDidClick);
}

void TWLBoostConfirmEventTarget::closeWith(int chosen) {
    // The first press of a showing decides; the lobby must not read a second answer.
    if (isClosing()) {
        return;
    }
    playButtonSound();
    answer = chosen;
    if (chosen == kAnswerPlay) {
        if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
            // Clears each of the three last-used magic item slots so the game starts without
            // boosts. This runs only for Play and only when a current user exists.
            for (int slot = 0; slot < 3; ++slot) {
                me->setLastUsedMagicItemSeq(slot, 0);
            }
        }
    }
    // The answer is written before the close starts, so whoever reads answer when the popup leaves
    // sees this press.
    closeOnce(root);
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
