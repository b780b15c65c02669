#include "engine/render/GEEaseIn.h"

#include <cmath>

#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEEaseIn* GEEaseIn::create(GEActionInterval* action, float rate) {
    auto* ease = new GEEaseIn();
    ease->initWithAction(action);
    ease->m_fRate = rate;
    ease->autorelease();
    return ease;
}

GEObject* GEEaseIn::copyWithZone(GEZone* zone) {
    // The concrete eases carry their parameters but not the tag.
    GEZone ownZone;
    auto* copy = copyTargetFor<GEEaseIn>(zone, ownZone);
    auto* inner = static_cast<GEActionInterval*>(m_pInner->copy());
    inner->autorelease();
    copy->initWithAction(inner);
    copy->m_fRate = m_fRate;
    return copy;
}

void GEEaseIn::update(float time) {
    m_pInner->update(std::pow(time, m_fRate));
}

GEFiniteTimeAction* GEEaseIn::reverse() {
    GEActionInterval* inner = innerReverse();
    return inner != nullptr ? GEEaseIn::create(inner, 1.0f / m_fRate) : nullptr;
}

}  // namespace engine
