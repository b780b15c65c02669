/*
 * Instant action that makes its target node visible when updated; reversing it gives a hide
 * action.
 */
#include "engine/render/GEShow.h"

#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEHide.h"

namespace engine {

GEShow* GEShow::create() {
    auto* action = new GEShow();
    action->autorelease();
    return action;
}

// GEShow has no fields of its own, so only the base state is copied.
GEObject* GEShow::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEShow>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    return copy;
}

void GEShow::update(float) {
    // Without a target the update does nothing.
    if (m_target != nullptr) {
        m_target->setVisible(true);
    }
}

GEFiniteTimeAction* GEShow::reverse() {
    return GEHide::create();
}

}  // namespace engine
