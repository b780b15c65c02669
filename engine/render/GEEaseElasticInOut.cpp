/*
 * Eases an inner interval action with a spring over each half of the time, joined at 0.5, and
 * reverses to the same ease with the current period around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseElasticInOut.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseElasticInOut* GEEaseElasticInOut::create(GEActionInterval* action, float period) {
    return createInitialised<GEEaseElasticInOut>([&](GEEaseElasticInOut* ease) {
        ease->m_period = period;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseElasticInOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseElasticInOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_period = m_period;
    return copy;
}

void GEEaseElasticInOut::update(float time) {
    if (time == 0.0f || time == 1.0f) {
        m_inner->update(time);
        return;
    }
    // A zero period would divide by zero; it takes the usual spring's value for good.
    if (m_period == 0.0f) {
        // The 0.45 stays in the object, so later reverses and copies carry 0.45 instead of zero.
        m_period = 0.3f * 1.5f;
    }
    float u = time * 2.0f - 1.0f;
    float angle = (u - m_period / 4.0f) * kGEPi * 2.0f / m_period;
    // Time 0.5 makes u=0, which takes the second branch with angle -pi/2: 1*(-1)*0.5+1 = 0.5.
    if (u < 0.0f) {
        m_inner->update(-0.5f * std::exp2(10.0f * u) * std::sin(angle));
    } else {
        m_inner->update(std::exp2(-10.0f * u) * std::sin(angle) * 0.5f + 1.0f);
    }
}

GEFiniteTimeAction* GEEaseElasticInOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseElasticInOut::create(inner, m_period) : nullptr;
}

}  // namespace engine
