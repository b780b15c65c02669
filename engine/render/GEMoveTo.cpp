/*
 * Moves a node in a straight line from wherever it stands when the action starts to a fixed end
 * point. Initialisation stores only the duration and the end point. startWithTarget reads the
 * node's current position and derives the delta. Each update then sets the position to start plus
 * delta times progress.
 */
#include "engine/render/GEMoveTo.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEMoveTo::GEMoveTo() = default;

GEMoveTo* GEMoveTo::create(float duration, const GEPoint& position) {
    return createInitialised<GEMoveTo>([&](GEMoveTo* action) { return action->initWithDuration(duration, position); });
}

bool GEMoveTo::initWithDuration(float duration, const GEPoint& position) {
    GEActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

GEObject* GEMoveTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEMoveTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_endPosition);
    return copy;
}

void GEMoveTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_delta.setPoint(m_endPosition.x - m_startPosition.x, m_endPosition.y - m_startPosition.y);
}

// Progress runs from 0 to 1. Moving from (0, 0) to (100, 40), progress 0.5 puts the node at (50,
// 20). With no target nothing is moved.
void GEMoveTo::update(float time) {
    if (m_target != nullptr) {
        m_target->setPosition(
            GEPoint(m_startPosition.x + m_delta.x * time, m_startPosition.y + m_delta.y * time));
    }
}

}  // namespace engine
