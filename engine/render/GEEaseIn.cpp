/*
 * Rate ease-in: the inner action receives the elapsed fraction raised to m_rate. create sets the
 * rate before initWithAction, and copies carry it along.
 */
#include "engine/render/GEEaseIn.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseIn* GEEaseIn::create(GEActionInterval* action, float rate) {
    return createInitialised<GEEaseIn>([&](GEEaseIn* ease) {
        ease->m_rate = rate;
        return ease->initWithAction(action);
    });
}

GEObject* GEEaseIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseIn>(zone, ownZone);
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    copy->m_rate = m_rate;
    return copy;
}

void GEEaseIn::update(float time) {
    // With rate 2, t = 0.5 gives 0.25, so rates above 1 start slowly.
    m_inner->update(std::pow(time, m_rate));
}

GEFiniteTimeAction* GEEaseIn::reverse() {
    GEActionInterval* inner = innerReverse();
    // Rate 2 reverses to rate 0.5, and a null inner reverse yields null.
    return inner != nullptr ? GEEaseIn::create(inner, 1.0f / m_rate) : nullptr;
}

}  // namespace engine
