/*
 * Eases an inner interval action with the shared bounce curve as it is, so the bounces come on
 * arrival; reverse gives a bounce-in ease around the inner action's reverse, or null.
 */
#include "engine/render/GEEaseBounceOut.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEEaseBounceIn.h"

namespace engine {

GEEaseBounceOut* GEEaseBounceOut::create(GEActionInterval* action) {
    return createInitialised<GEEaseBounceOut>([&](GEEaseBounceOut* ease) { return ease->initWithAction(action); });
}

GEObject* GEEaseBounceOut::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseBounceOut>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEEaseBounceOut::update(float time) {
    // bounceTime(0) is 0 and bounceTime(1) is 0.984375 plus 7.5625*0.04545456², about 1, so the
    // ends match.
    m_inner->update(bounceTime(time));
}

GEFiniteTimeAction* GEEaseBounceOut::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseBounceIn::create(inner) : nullptr;
}

}  // namespace engine
