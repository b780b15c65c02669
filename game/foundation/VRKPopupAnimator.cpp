/*
 * Runs the scale-up and scale-down animations for one popup and keeps the closing flag that lets
 * beginClose act once per showing. springOpen clears the flag; beginClose sets it, suspends input,
 * shrinks the root and chains the end step after the shrink.
 */
#include "game/foundation/VRKPopupAnimator.h"

#include "engine/core/GENode.h"
#include "engine/render/GEEaseExponentialIn.h"
#include "engine/render/GEEaseExponentialOut.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

void VRKPopupAnimator::springOpen(engine::GENode* root) {
    m_closing = false;
    if (root == nullptr) {
        return;
    }
    root->setScale(kClosedScale);
    root->runAction(createOpeningAction());
}

bool VRKPopupAnimator::beginClose(VRKEventTarget* popup, engine::GENode* root, engine::GEObject* target,
                                  engine::SEL_CallFunc endStep) {
    if (m_closing) {
        return false;
    }
    // The flag is set before anything runs, so an end step called at once below meets a close
    // already marked as started.
    m_closing = true;
    if (popup != nullptr) {
        // Menus and controls are layers of their own: each leaves the dispatchers.
        popup->suspendInputWithChildren();
    }
    if (root == nullptr) {
        if (target != nullptr && endStep != nullptr) {
            (target->*endStep)();
        }
        return true;
    }
    // The end step is queued after the shrink in one sequence, so it runs only once the root has
    // reached 0.01.
    if (target != nullptr && endStep != nullptr) {
        root->runAction(engine::GESequence::create(createClosingAction(), engine::GECallFunc::create(target, endStep)));
    } else {
        root->runAction(createClosingAction());
    }
    return true;
}

engine::GEActionInterval* VRKPopupAnimator::createOpeningAction() {
    return engine::GEEaseExponentialOut::create(engine::GEScaleTo::create(kDuration, 1.0f));
}

engine::GEActionInterval* VRKPopupAnimator::createClosingAction() {
    return engine::GEEaseExponentialIn::create(engine::GEScaleTo::create(kDuration, kClosedScale));
}

}  // namespace VRKLibrary
