#include "engine/render/GEScaleTo.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/core/GENode.h"

namespace engine {

GEScaleTo::GEScaleTo()
    : m_fStartScaleX(0.0f),
      m_fStartScaleY(0.0f),
      m_fEndScaleX(0.0f),
      m_fEndScaleY(0.0f),
      m_fDeltaX(0.0f),
      m_fDeltaY(0.0f) {}

GEScaleTo* GEScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

GEScaleTo* GEScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new GEScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool GEScaleTo::initWithDuration(float duration, float scale) {
    return initWithDuration(duration, scale, scale);
}

bool GEScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    GEActionInterval::initWithDuration(duration);
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return true;
}

GEObject* GEScaleTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEScaleTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy;
}

void GEScaleTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void GEScaleTo::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

}  // namespace engine
