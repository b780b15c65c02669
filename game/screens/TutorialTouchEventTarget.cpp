/*
 * Keeps a tutorial tip's invisible touch screen up until the player dismisses it. buildUI resets a
 * one-second countdown that onFixedUpdate runs down to zero at the 1/60 s interval given in the
 * constructor. A touch that begins after that sets m_touched, and the matching touch end pops this
 * target from the manager, calls runTargets(false) and plays the button sound.
 */
#include "game/screens/TutorialTouchEventTarget.h"

#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

TutorialTouchEventTarget::TutorialTouchEventTarget() : VRKEventTarget(kUpdateInterval) {
    setTouchEnabled(true);
}

TutorialTouchEventTarget::~TutorialTouchEventTarget() = default;

void TutorialTouchEventTarget::buildUI() {
    m_delay = kTouchDelay;
    m_shown = true;
    m_touched = false;
}

void TutorialTouchEventTarget::releaseUI() {
    m_shown = false;
}

bool TutorialTouchEventTarget::blocksInputBelow() {
    return true;
}

void TutorialTouchEventTarget::onFixedUpdate(float dt) {
    m_delay -= dt;
    if (m_delay < 0.0f) {
        m_delay = 0.0f;
    }
}

void TutorialTouchEventTarget::touchesBegan(engine::GESet*, void*) {
    // A touch that began while the tip was still settling does not count.
    if (m_delay <= 0.0f) {
        m_touched = true;
    }
}

void TutorialTouchEventTarget::touchesMoved(engine::GESet*, void*) {}

void TutorialTouchEventTarget::touchesEnded(engine::GESet*, void*) {
    if (!m_touched) {
        return;
    }
    // Cleared before popping, so a repeated end event finds it false and does nothing.
    m_touched = false;
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    screens->popTarget(this);
    screens->runTargets(false);
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
}

}  // namespace VRKLibrary
