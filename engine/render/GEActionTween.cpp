/*
 * Interpolates a keyed float between two values and hands each value to the target when the target
 * is a GEActionTweenDelegate. The distance between the ends is fixed in startWithTarget, so
 * update() relies on start having run.
 */
#include "engine/render/GEActionTween.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEActionTweenDelegate.h"

namespace engine {

GEActionTween::GEActionTween() : m_from(0.0f), m_to(0.0f), m_delta(0.0f) {}

GEActionTween::~GEActionTween() = default;

GEActionTween* GEActionTween::create(float duration, const char* key, float from, float to) {
    return createInitialised<GEActionTween>([&](GEActionTween* tween) {
        return tween->initWithDuration(duration, key, from, to);
    });
}

bool GEActionTween::initWithDuration(float duration, const char* key, float from, float to) {
    GEActionInterval::initWithDuration(duration);
    // A null key becomes the empty string.
    m_key = key != nullptr ? key : "";
    m_from = from;
    m_to = to;
    return true;
}

GEObject* GEActionTween::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEActionTween>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_key.c_str(), m_from, m_to);
    return copy;
}

void GEActionTween::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_delta = m_to - m_from;
}

void GEActionTween::update(float time) {
    auto* delegate = dynamic_cast<GEActionTweenDelegate*>(m_target);
    if (delegate != nullptr) {
        // Computed back from the end, so time 0 gives from and time 1 gives exactly to. Example:
        // from 10 to 30 at time 0.25 gives 30 - 20 * 0.75 = 15. Targets of other kinds are left
        // untouched.
        delegate->updateTweenAction(m_to - m_delta * (1.0f - time), m_key.c_str());
    }
}

GEFiniteTimeAction* GEActionTween::reverse() {
    // The reverse swaps the ends and keeps the duration and key.
    return GEActionTween::create(m_duration, m_key.c_str(), m_to, m_from);
}

}  // namespace engine
