/*
 * Tweens a node's rotation toward a fixed angle. create stores the destination, startWithTarget
 * reads the node's current rotation and takes the plain difference, and update moves linearly by
 * that difference as the time fraction goes from 0 to 1. Copies carry only the duration and
 * destination, so each target's start is read fresh.
 */
#include "engine/extensions/GEBRotateTo.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine::extension {

GEBRotateTo::GEBRotateTo() : m_startAngle(0.0f), m_dstAngle(0.0f), m_diffAngle(0.0f) {}

GEBRotateTo* GEBRotateTo::create(float duration, float angle) {
    return createInitialised<GEBRotateTo>([&](GEBRotateTo* action) {
        return action->initWithDuration(duration, angle);
    });
}

bool GEBRotateTo::initWithDuration(float duration, float angle) {
    if (!GEActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_dstAngle = angle;
    return true;
}

GEObject* GEBRotateTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEBRotateTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_dstAngle);
    return copy;
}

void GEBRotateTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
    // From 350 to 10 the difference is -340, so at time 0.5 the rotation is 180.
    m_diffAngle = m_dstAngle - m_startAngle;
}

void GEBRotateTo::update(float time) {
    if (m_target != nullptr) {
        m_target->setRotation(m_startAngle + m_diffAngle * time);
    }
}

}  // namespace engine::extension
