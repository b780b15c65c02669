/*
 * Wraps an inner interval action and passes it 1 - 2^(-10t) instead of the elapsed fraction t, so
 * most of the change happens early. create and copyWithZone both set the inner action through
 * initWithAction, and reverse pairs this ease with the exponential ease-in.
 */
#include "engine/render/GEEaseExponentialOut.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseExponentialIn.h"

namespace engine {

GEEaseExponentialOut* GEEaseExponentialOut::create(GEActionInterval* action) {
    return createInitialised<GEEaseExponentialOut>([&](GEEaseExponentialOut* ease) {
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseExponentialOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseExponentialOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseExponentialOut::update(float time) {
    // At t = 0.5 the inner action gets 1 - 2^-5 = 0.96875. t = 1 is special-cased to exactly 1,
    // which the formula alone only approaches.
    m_inner->update(time == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * time));
}

GEFiniteTimeAction* GEEaseExponentialOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseExponentialIn::create(inner) : nullptr;
}

}  // namespace engine
