/*
 * Eases an inner interval action with a time that grows by powers of two, starting slowly; reverse
 * gives an exponential-out ease around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseExponentialIn.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseExponentialOut.h"

namespace engine {

GEEaseExponentialIn* GEEaseExponentialIn::create(GEActionInterval* action) {
    return createInitialised<GEEaseExponentialIn>([&](GEEaseExponentialIn* ease) {
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseExponentialIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseExponentialIn>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseExponentialIn::update(float time) {
    // time 0 is passed as 0; otherwise time 0.5 gives 2^-5-0.001 = 0.03025 and time 1 gives
    // 1-0.001 = 0.999.
    m_inner->update(time == 0.0f ? 0.0f : std::exp2(10.0f * (time - 1.0f)) - 0.001f);
}

GEFiniteTimeAction* GEEaseExponentialIn::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseExponentialOut::create(inner) : nullptr;
}

}  // namespace engine
