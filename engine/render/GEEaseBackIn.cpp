/*
 * Eases an inner interval action by feeding it a reshaped time that dips below 0 before climbing
 * to 1; reverse gives a back-out ease around the inner action's reverse, or null when there is
 * none.
 */
#include "engine/render/GEEaseBackIn.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseBackOut.h"

namespace engine {

GEEaseBackIn* GEEaseBackIn::create(GEActionInterval* action) {
    return createInitialised<GEEaseBackIn>([&](GEEaseBackIn* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBackIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBackIn>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBackIn::update(float time) {
    // time 0.5 gives 0.25*(1.35079-1.70158), about -0.088; time 1 gives 1.
    m_inner->update(time * time * (2.70158f * time - 1.70158f));
}

GEFiniteTimeAction* GEEaseBackIn::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBackOut::create(inner) : nullptr;
}

}  // namespace engine
