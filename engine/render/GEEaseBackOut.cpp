/*
 * Eases an inner interval action with a time that overshoots 1 before settling on it, and reverses
 * to a back-in ease around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseBackOut.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseBackIn.h"

namespace engine {

GEEaseBackOut* GEEaseBackOut::create(GEActionInterval* action) {
    return createInitialised<GEEaseBackOut>([&](GEEaseBackOut* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBackOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBackOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBackOut::update(float time) {
    float u = time - 1.0f;
    // time 0 gives 1*(-1)+1 = 0; time 0.5 gives 0.25*0.35079+1, about 1.088; time 1 gives 1.
    m_inner->update(u * u * (2.70158f * u + 1.70158f) + 1.0f);
}

GEFiniteTimeAction* GEEaseBackOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBackIn::create(inner) : nullptr;
}

}  // namespace engine
