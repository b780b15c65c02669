/*
 * Rate ease-out: the inner action receives the elapsed fraction raised to 1 / m_rate, so rates
 * above 1 move fast at first and settle slowly. The rate is set in create and copied along with
 * the inner action.
 */
#include "engine/render/GEEaseOut.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseOut* GEEaseOut::create(GEActionInterval* action, float rate) {
    return createInitialised<GEEaseOut>([&](GEEaseOut* ease) {
        ease->m_rate = rate;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_rate = m_rate;
    return copy;
}

void GEEaseOut::update(float time) {
    // Rate 2 at t = 0.25 gives 0.25^0.5 = 0.5.
    m_inner->update(std::pow(time, 1.0f / m_rate));
}

GEFiniteTimeAction* GEEaseOut::reverse() {
    GEActionInterval* inner = innerReverse();
    // The reverse is an ease-out with rate 1 / m_rate, whose update then raises t to the original
    // rate.
    return inner != nullptr ? GEEaseOut::create(inner, 1.0f / m_rate) : nullptr;
}

}  // namespace engine
