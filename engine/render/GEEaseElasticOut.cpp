/*
 * Eases an inner interval action with a decaying oscillation shaped by the period, which create
 * and copies keep; reverse gives an elastic-in ease with the same period around the inner action's
 * reverse, or null.
 */
#include "engine/render/GEEaseElasticOut.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseElasticIn.h"

namespace engine {

GEEaseElasticOut* GEEaseElasticOut::create(GEActionInterval* action, float period) {
    return createInitialised<GEEaseElasticOut>([&](GEEaseElasticOut* ease) {
        ease->m_period = period;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseElasticOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseElasticOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_period = m_period;
    return copy;
}

void GEEaseElasticOut::update(float time) {
    if (time == 0.0f || time == 1.0f) {
        m_inner->update(time);
        return;
    }
    // Just above time 0 the factor nears 1 and the angle -pi/2, so the value nears 1*(-1)+1 = 0;
    // the ends themselves pass through exactly.
    m_inner->update(std::exp2(-10.0f * time) *
                         std::sin((time - m_period / 4.0f) * kEaseTwoPi / m_period) +
                     1.0f);
}

GEFiniteTimeAction* GEEaseElasticOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseElasticIn::create(inner, m_period) : nullptr;
}

}  // namespace engine
