/*
 * Eases an inner interval action with a mirrored bounce over the first half of the time and the
 * plain bounce over the second, and reverses to the same ease around the inner action's reverse,
 * or null.
 */
#include "engine/render/GEEaseBounceInOut.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseBounceInOut* GEEaseBounceInOut::create(GEActionInterval* action) {
    return createInitialised<GEEaseBounceInOut>([&](GEEaseBounceInOut* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBounceInOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBounceInOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBounceInOut::update(float time) {
    // Each half squeezes the curve into half the range: time 0.5 gives bounceTime(0)*0.5+0.5 =
    // 0.5.
    if (time < 0.5f) {
        m_inner->update((1.0f - bounceTime(1.0f - time * 2.0f)) * 0.5f);
    } else {
        m_inner->update(bounceTime(time * 2.0f - 1.0f) * 0.5f + 0.5f);
    }
}

GEFiniteTimeAction* GEEaseBounceInOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBounceInOut::create(inner) : nullptr;
}

}  // namespace engine
