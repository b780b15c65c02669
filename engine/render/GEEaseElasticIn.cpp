/*
 * Eases an inner interval action with a growing oscillation shaped by the period, which create and
 * copies keep; reverse gives an elastic-out ease with the same period around the inner action's
 * reverse, or null.
 */
#include "engine/render/GEEaseElasticIn.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseElasticOut.h"

namespace engine {

GEEaseElasticIn* GEEaseElasticIn::create(GEActionInterval* action, float period) {
    return createInitialised<GEEaseElasticIn>([&](GEEaseElasticIn* ease) {
        ease->m_period = period;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseElasticIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseElasticIn>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_period = m_period;
    return copy;
}

void GEEaseElasticIn::update(float time) {
    // The ends pass through exactly instead of coming from the curve.
    if (time == 0.0f || time == 1.0f) {
        m_inner->update(time);
        return;
    }
    // Just below time 1, t nears 0, so the angle nears -pi/2 and the value nears -1*(-1) = 1.
    float t = time - 1.0f;
    m_inner->update(-std::exp2(10.0f * t) *
                     std::sin((t - m_period / 4.0f) * kEaseTwoPi / m_period));
}

GEFiniteTimeAction* GEEaseElasticIn::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseElasticOut::create(inner, m_period) : nullptr;
}

}  // namespace engine
