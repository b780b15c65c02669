/*
 * Rotates the target to a given angle over the duration, along the shorter arc. startWithTarget
 * reduces the current rotation to within 360 either way, takes the difference to the stored angle
 * and wraps it into the range from -180 to 180. update then moves from the reduced start by that
 * difference scaled by progress.
 */
#include "engine/render/GERotateTo.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GERotateTo::GERotateTo() : m_dstAngle(0.0f), m_startAngle(0.0f), m_diffAngle(0.0f) {}

GERotateTo* GERotateTo::create(float duration, float deltaAngle) {
    return createInitialised<GERotateTo>([&](GERotateTo* action) {
        return action->initWithDuration(duration, deltaAngle);
    });
}

bool GERotateTo::initWithDuration(float duration, float deltaAngle) {
    if (!GEActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_dstAngle = deltaAngle;
    return true;
}

GEObject* GERotateTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERotateTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_dstAngle);
    return copy;
}

void GERotateTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // fmodf keeps the sign, so -190 stays -190 and the difference below picks the short way.
    m_startAngle = std::fmod(target->getRotation(), 360.0f);
    // Example: rotation 350 and destination 10 give -340, wrapped to 20, so the node turns from
    // 350 to 370, which looks the same as 10 but differs in value.
    m_diffAngle = m_dstAngle - m_startAngle;
    if (m_diffAngle > 180.0f) {
        m_diffAngle -= 360.0f;
    }
    if (m_diffAngle < -180.0f) {
        m_diffAngle += 360.0f;
    }
}

void GERotateTo::update(float time) {
    if (m_target != nullptr) {
        m_target->setRotation(m_startAngle + m_diffAngle * time);
    }
}

}  // namespace engine
