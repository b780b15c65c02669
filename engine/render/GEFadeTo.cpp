/*
 * Fades to a fixed opacity. initWithDuration stores the goal, startWithTarget reads the target's
 * opacity at that moment as the start, and update interpolates between the two. A copy gets the
 * goal and duration, and its start is read again when the copy starts.
 */
#include "engine/render/GEFadeTo.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEProtocols.h"

namespace engine {

GEFadeTo::GEFadeTo() : m_toOpacity(0), m_fromOpacity(0) {}

GEFadeTo* GEFadeTo::create(float duration, unsigned char opacity) {
    return createInitialised<GEFadeTo>([&](GEFadeTo* action) { return action->initWithDuration(duration, opacity); });
}

bool GEFadeTo::initWithDuration(float duration, unsigned char opacity) {
    GEActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

GEObject* GEFadeTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEFadeTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_toOpacity);
    return copy;
}

void GEFadeTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    auto* rgba = dynamic_cast<GERGBAProtocol*>(target);
    if (rgba != nullptr) {
        // A target without colour leaves the previous start value in place, which is 0 on a fresh
        // action.
        m_fromOpacity = rgba->getOpacity();
    }
}

void GEFadeTo::update(float time) {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_target);
    if (rgba != nullptr) {
        float from = m_fromOpacity;
        // The difference is taken in float because it can be negative: going from 200 to 50, t =
        // 0.5 gives 200 + (-150 * 0.5) = 125.
        rgba->setOpacity(byteFromFloat(from + (static_cast<float>(m_toOpacity) - from) * time));
    }
}

}  // namespace engine
