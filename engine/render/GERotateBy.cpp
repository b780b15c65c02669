#include "engine/render/GERotateBy.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/core/GENode.h"

namespace engine {

GERotateBy::GERotateBy() : m_fAngle(0.0f), m_fStartAngle(0.0f) {}

GERotateBy* GERotateBy::create(float duration, float deltaAngle) {
    auto* action = new GERotateBy();
    action->initWithDuration(duration, deltaAngle);
    action->autorelease();
    return action;
}

bool GERotateBy::initWithDuration(float duration, float deltaAngle) {
    GEActionInterval::initWithDuration(duration);
    m_fAngle = deltaAngle;
    return true;
}

GEObject* GERotateBy::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERotateBy>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_fAngle);
    return copy;
}

void GERotateBy::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
}

void GERotateBy::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setRotation(m_fStartAngle + m_fAngle * time);
    }
}

GEFiniteTimeAction* GERotateBy::reverse() {
    return GERotateBy::create(m_fDuration, -m_fAngle);
}

}  // namespace engine
