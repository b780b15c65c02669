#include "engine/extensions/GEBRotateTo.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/core/GENode.h"

namespace engine::extension {

GEBRotateTo::GEBRotateTo() : m_fStartAngle(0.0f), m_fDstAngle(0.0f), m_fDiffAngle(0.0f) {}

GEBRotateTo* GEBRotateTo::create(float duration, float angle) {
    auto* action = new GEBRotateTo();
    if (!action->initWithDuration(duration, angle)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool GEBRotateTo::initWithDuration(float duration, float angle) {
    if (!GEActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_fDstAngle = angle;
    return true;
}

GEObject* GEBRotateTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEBRotateTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_fDstAngle);
    return copy;
}

void GEBRotateTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
}

void GEBRotateTo::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
    }
}

}  // namespace engine::extension
