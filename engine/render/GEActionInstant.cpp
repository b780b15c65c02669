/*
 * Runs an action's whole effect in one step: step calls update(1) whatever the delta, and isDone
 * is always true.
 */
#include "engine/render/GEActionInstant.h"

#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEActionInstant::GEActionInstant() = default;

GEActionInstant::~GEActionInstant() = default;

GEObject* GEActionInstant::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEActionInstant>(zone, ownZone);
    GEFiniteTimeAction::copyWithZone(zone);
    return copy;
}

void GEActionInstant::update(float) {}

bool GEActionInstant::isDone() {
    return true;
}

void GEActionInstant::step(float) {
    update(1.0f);
}

GEFiniteTimeAction* GEActionInstant::reverse() {
    // Autoreleased, so a caller that keeps the reverse must retain it.
    auto* copy = autoreleasedCopy<GEFiniteTimeAction>(this);
    return copy;
}

}  // namespace engine
