/*
 * Instant action that makes its target invisible when updated, whatever the time, and does nothing
 * when there is no target. create returns it autoreleased, and its reverse is a show action.
 */
#include "engine/render/GEHide.h"

#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEShow.h"

namespace engine {

GEHide* GEHide::create() {
    auto* action = new GEHide();
    action->autorelease();
    return action;
}

GEObject* GEHide::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEHide>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    return copy;
}

void GEHide::update(float) {
    if (m_target != nullptr) {
        m_target->setVisible(false);
    }
}

GEFiniteTimeAction* GEHide::reverse() {
    return GEShow::create();
}

}  // namespace engine
