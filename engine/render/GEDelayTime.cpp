/*
 * A timed action whose update ignores its time, so it only fills its duration; reverse builds a
 * new delay of the same duration.
 */
#include "engine/render/GEDelayTime.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEDelayTime* GEDelayTime::create(float duration) {
    return createInitialised<GEDelayTime>([&](GEDelayTime* action) { return action->initWithDuration(duration); });
}

GEObject* GEDelayTime::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEDelayTime>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    return copy;
}

void GEDelayTime::update(float) {}

GEFiniteTimeAction* GEDelayTime::reverse() {
    return GEDelayTime::create(m_duration);
}

}  // namespace engine
