/*
 * Eases an inner interval action with a curve that dips below 0 in the first half and overshoots 1
 * in the second, and reverses to the same ease around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseBackInOut.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseBackInOut* GEEaseBackInOut::create(GEActionInterval* action) {
    return createInitialised<GEEaseBackInOut>([&](GEEaseBackInOut* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBackInOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBackInOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBackInOut::update(float time) {
    float u = time * 2.0f;
    // Doubles time into two curves; time 0.5 makes u=1, which takes the second branch: v=-1 gives
    // 1*(-1)*0.5+1 = 0.5.
    if (u < 1.0f) {
        m_inner->update(u * u * (3.5949094f * u - 2.5949094f) * 0.5f);
    } else {
        float v = u - 2.0f;
        m_inner->update(v * v * (3.5949094f * v + 2.5949094f) * 0.5f + 1.0f);
    }
}

GEFiniteTimeAction* GEEaseBackInOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBackInOut::create(inner) : nullptr;
}

}  // namespace engine
