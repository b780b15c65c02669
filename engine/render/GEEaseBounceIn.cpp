/*
 * Eases an inner interval action with the bounce curve mirrored in time and value, so the bounces
 * come at the start; reverse gives a bounce-out ease around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseBounceIn.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseBounceOut.h"

namespace engine {

GEEaseBounceIn* GEEaseBounceIn::create(GEActionInterval* action) {
    return createInitialised<GEEaseBounceIn>([&](GEEaseBounceIn* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBounceIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBounceIn>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBounceIn::update(float time) {
    // time 0 gives 1-bounceTime(1) = 0 and time 1 gives 1-bounceTime(0) = 1.
    m_inner->update(1.0f - bounceTime(1.0f - time));
}

GEFiniteTimeAction* GEEaseBounceIn::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBounceOut::create(inner) : nullptr;
}

}  // namespace engine
