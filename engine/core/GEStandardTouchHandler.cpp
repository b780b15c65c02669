/*
 * Handles standard touch delivery by keeping an owned set of held touches that holdTouches and
 * letGoOfTouches add to and remove from. cancelTouches reports the held touches that are lost to
 * the delegate as one cancelled set.
 */
#include "engine/core/GEStandardTouchHandler.h"

#include "engine/core/GECreate.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouchDelegate.h"

namespace engine {

// Owns this set from creation; the destructor releases it.
GEStandardTouchHandler::GEStandardTouchHandler() : m_heldTouches(new GESet()) {}

GEStandardTouchHandler::~GEStandardTouchHandler() {
    m_heldTouches->release();
}

GEStandardTouchHandler* GEStandardTouchHandler::create(GETouchDelegate* delegate, int priority) {
    return createInitialised<GEStandardTouchHandler>([&](GEStandardTouchHandler* handler) {
        return handler->initWithDelegate(delegate, priority);
    });
}

void GEStandardTouchHandler::holdTouches(GESet* touches) {
    for (GEObject* touch : *touches) {
        m_heldTouches->addObject(touch);
    }
}

void GEStandardTouchHandler::letGoOfTouches(GESet* touches) {
    for (GEObject* touch : *touches) {
        m_heldTouches->removeObject(touch);
    }
}

void GEStandardTouchHandler::cancelTouches(GESet* touches) {
    // Touches are gathered first, because letting go of them while walking m_heldTouches would
    // change the set being iterated. A null touches argument cancels everything held.
    auto* cancelled = new GESet();
    for (GEObject* touch : *m_heldTouches) {
        if (touches == nullptr || touches->containsObject(touch)) {
            cancelled->addObject(touch);
        }
    }
    letGoOfTouches(cancelled);
    if (cancelled->count() > 0) {
        // The delegate is told only when something was cancelled. The cancelled set still retains
        // the touches during the call.
        m_delegate->touchesCancelled(cancelled, nullptr);
    }
    cancelled->release();
}

}  // namespace engine
