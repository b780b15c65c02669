/*
 * Builds a move-by action on top of move-to. The given delta goes into the inherited m_delta, and
 * the inherited update places the node at its start position plus the delta scaled by progress.
 * startWithTarget keeps that delta instead of the one move-to derives from an end point.
 */
#include "engine/render/GEMoveBy.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEMoveBy::GEMoveBy() = default;

GEMoveBy* GEMoveBy::create(float duration, const GEPoint& deltaPosition) {
    return createInitialised<GEMoveBy>([&](GEMoveBy* action) {
        return action->initWithDuration(duration, deltaPosition);
    });
}

bool GEMoveBy::initWithDuration(float duration, const GEPoint& deltaPosition) {
    GEActionInterval::initWithDuration(duration);
    m_delta = deltaPosition;
    return true;
}

GEObject* GEMoveBy::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEMoveBy>(zone, ownZone);
    GEMoveTo::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_delta);
    return copy;
}

void GEMoveBy::startWithTarget(GENode* target) {
    // The move-to start computes a delta towards its end point; ours is given, so keep it.
    GEPoint delta = m_delta;
    GEMoveTo::startWithTarget(target);
    m_delta = delta;
}

// The reverse is a new action with the delta negated, so a move by (30, -10) reverses into a move
// by (-30, 10) over the same duration.
GEFiniteTimeAction* GEMoveBy::reverse() {
    return GEMoveBy::create(m_duration, GEPoint(-m_delta.x, -m_delta.y));
}

}  // namespace engine
