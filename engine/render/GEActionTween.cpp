#include "engine/render/GEActionTween.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEActionTweenDelegate.h"
#include "engine/core/GENode.h"

namespace engine {

GEActionTween::GEActionTween() : m_fFrom(0.0f), m_fTo(0.0f), m_fDelta(0.0f) {}

GEActionTween::~GEActionTween() = default;

GEActionTween* GEActionTween::create(float duration, const char* key, float from, float to) {
    auto* tween = new GEActionTween();
    tween->initWithDuration(duration, key, from, to);
    tween->autorelease();
    return tween;
}

bool GEActionTween::initWithDuration(float duration, const char* key, float from, float to) {
    GEActionInterval::initWithDuration(duration);
    m_strKey = key != nullptr ? key : "";
    m_fFrom = from;
    m_fTo = to;
    return true;
}

GEObject* GEActionTween::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEActionTween>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_strKey.c_str(), m_fFrom, m_fTo);
    return copy;
}

void GEActionTween::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_fDelta = m_fTo - m_fFrom;
}

void GEActionTween::update(float time) {
    auto* delegate = dynamic_cast<GEActionTweenDelegate*>(m_pTarget);
    if (delegate != nullptr) {
        delegate->updateTweenAction(m_fTo - m_fDelta * (1.0f - time), m_strKey.c_str());
    }
}

GEFiniteTimeAction* GEActionTween::reverse() {
    return GEActionTween::create(m_fDuration, m_strKey.c_str(), m_fTo, m_fFrom);
}

}  // namespace engine
