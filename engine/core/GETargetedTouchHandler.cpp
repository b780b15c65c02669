/*
 * Handles targeted touch delivery with an owned set of the touches it has claimed, created by
 * initWithDelegate together with the swallow flag. cancelTouches removes the affected claims and
 * tells the delegate once for each touch.
 */
#include "engine/core/GETargetedTouchHandler.h"

#include "engine/core/GECreate.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDelegate.h"

namespace engine {

// The claimed set stays null until initWithDelegate runs, which is why the destructor checks it.
GETargetedTouchHandler::GETargetedTouchHandler() : m_swallowsTouches(false), m_claimedTouches(nullptr) {}

GETargetedTouchHandler::~GETargetedTouchHandler() {
    if (m_claimedTouches != nullptr) {
        m_claimedTouches->release();
    }
}

GETargetedTouchHandler* GETargetedTouchHandler::create(GETouchDelegate* delegate, int priority, bool swallow) {
    return createInitialised<GETargetedTouchHandler>([&](GETargetedTouchHandler* handler) {
        return handler->initWithDelegate(delegate, priority, swallow);
    });
}

bool GETargetedTouchHandler::initWithDelegate(GETouchDelegate* delegate, int priority) {
    // The two-argument form registers without swallowing.
    return initWithDelegate(delegate, priority, false);
}

bool GETargetedTouchHandler::initWithDelegate(GETouchDelegate* delegate, int priority, bool swallow) {
    if (!GETouchHandler::initWithDelegate(delegate, priority)) {
        return false;
    }
    // Initialising again keeps the existing set and the claims in it.
    if (m_claimedTouches == nullptr) {
        m_claimedTouches = new GESet();
    }
    m_swallowsTouches = swallow;
    return true;
}

// Requires initWithDelegate to have run, because the claimed set is dereferenced. A null touches
// argument cancels every claim.
void GETargetedTouchHandler::cancelTouches(GESet* touches) {
    // A copy: the delegate's answer may change the claims.
    GESet* claimed = m_claimedTouches->copy();
    for (GEObject* object : *claimed) {
        if (touches != nullptr && !touches->containsObject(object)) {
            continue;
        }
        // The claim is dropped before the delegate hears of the cancel. The copy keeps the touch
        // retained through the call.
        m_claimedTouches->removeObject(object);
        // The cast treats every claimed object as a GETouch.
        m_delegate->touchCancelled(static_cast<GETouch*>(object), nullptr);
    }
    claimed->release();
}

}  // namespace engine
