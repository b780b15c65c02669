#include "engine/render/GERotateTo.h"

#include <cmath>

#include "engine/render/ActionCopyTarget.h"
#include "engine/core/GENode.h"

namespace engine {

GERotateTo::GERotateTo() : m_fDstAngle(0.0f), m_fStartAngle(0.0f), m_fDiffAngle(0.0f) {}

GERotateTo* GERotateTo::create(float duration, float deltaAngle) {
    auto* action = new GERotateTo();
    action->initWithDuration(duration, deltaAngle);
    action->autorelease();
    return action;
}

bool GERotateTo::initWithDuration(float duration, float deltaAngle) {
    GEActionInterval::initWithDuration(duration);
    m_fDstAngle = deltaAngle;
    return true;
}

GEObject* GERotateTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERotateTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_fDstAngle);
    return copy;
}

void GERotateTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // fmodf keeps the sign, so -190 stays -190 and the difference below picks the short way.
    m_fStartAngle = std::fmod(target->getRotation(), 360.0f);
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    if (m_fDiffAngle > 180.0f) {
        m_fDiffAngle -= 360.0f;
    }
    if (m_fDiffAngle < -180.0f) {
        m_fDiffAngle += 360.0f;
    }
}

void GERotateTo::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
    }
}

}  // namespace engine
