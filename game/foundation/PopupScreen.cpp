/*
 * Each close passes through the animator, which refuses a second close in the same showing, and by
 * default ends by popping the popup from the event target manager.
 */
#include "game/foundation/PopupScreen.h"

#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

bool PopupScreen::blocksInputBelow() {
    return true;
}

void PopupScreen::beginShowing(engine::GENode* springingRoot) {
    if (springingRoot != nullptr) {
        // Either branch starts a fresh, not-closing showing on the animator.
        m_animator.springOpen(springingRoot);
    } else {
        m_animator.reset();
    }
}

bool PopupScreen::closeOnce(engine::GENode* shrinkingRoot, engine::SEL_CallFunc endStep) {
    // Without a given end step, popSelf runs at the end.
    return m_animator.beginClose(this, shrinkingRoot, this,
                                 endStep != nullptr ? endStep : engine::callfunc_selector(&PopupScreen::popSelf));
}

bool PopupScreen::closeOnPress(engine::GENode* shrinkingRoot, engine::SEL_CallFunc endStep) {
    // Checked before the sound, so a refused press stays silent.
    if (isClosing()) {
        return false;
    }
    TWLSimpleSoundManager::getInstance()->playEffect(kButtonSound, false);
    return closeOnce(shrinkingRoot, endStep);
}

void PopupScreen::popSelf() {
    TWLEventTargetManager::getInstance()->popTarget(this);
}

}  // namespace VRKLibrary
