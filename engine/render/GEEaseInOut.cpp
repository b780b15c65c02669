/*
 * Symmetric rate ease: the first half of the duration follows a halved ease-in curve and the
 * second half its mirror image, and the two meet at 0.5. create sets m_rate before initWithAction,
 * and copies take the rate along.
 */
#include "engine/render/GEEaseInOut.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseInOut* GEEaseInOut::create(GEActionInterval* action, float rate) {
    return createInitialised<GEEaseInOut>([&](GEEaseInOut* ease) {
        ease->m_rate = rate;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseInOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseInOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_rate = m_rate;
    return copy;
}

void GEEaseInOut::update(float time) {
    // u doubles t so each half runs over 0..1. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and
    // t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    float u = time * 2.0f;
    if (u < 1.0f) {
        m_inner->update(0.5f * std::pow(u, m_rate));
    } else {
        m_inner->update(1.0f - 0.5f * std::pow(2.0f - u, m_rate));
    }
}

GEFiniteTimeAction* GEEaseInOut::reverse() {
    GEActionInterval* inner = innerReverse();
    // The curve is symmetric, so the reverse keeps the same rate.
    return inner != nullptr ? GEEaseInOut::create(inner, m_rate) : nullptr;
}

}  // namespace engine
