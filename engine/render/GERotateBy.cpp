/*
 * Rotates the target by a fixed angle over the action's duration, relative to the rotation it had
 * when the action started. startWithTarget records that rotation, and update adds the angle scaled
 * by progress.
 */
#include "engine/render/GERotateBy.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GERotateBy::GERotateBy() : m_angle(0.0f), m_startAngle(0.0f) {}

GERotateBy* GERotateBy::create(float duration, float deltaAngle) {
    return createInitialised<GERotateBy>([&](GERotateBy* action) {
        return action->initWithDuration(duration, deltaAngle);
    });
}

bool GERotateBy::initWithDuration(float duration, float deltaAngle) {
    GEActionInterval::initWithDuration(duration);
    m_angle = deltaAngle;
    return true;
}

GEObject* GERotateBy::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERotateBy>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_angle);
    return copy;
}

void GERotateBy::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // Read at every start, so a reused or copied action turns from wherever the target stands at
    // that time.
    m_startAngle = target->getRotation();
}

void GERotateBy::update(float time) {
    if (m_target != nullptr) {
        // Example: a start of 30, an angle of 90 and progress 0.5 set 75.
        m_target->setRotation(m_startAngle + m_angle * time);
    }
}

GEFiniteTimeAction* GERotateBy::reverse() {
    // Same duration and opposite angle; because it also starts from the current rotation, it
    // undoes this turn only when started where this one ended.
    return GERotateBy::create(m_duration, -m_angle);
}

}  // namespace engine
