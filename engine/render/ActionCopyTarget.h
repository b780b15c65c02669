#pragma once

#include "engine/core/GECopying.h"
#include "engine/core/GEObject.h"

namespace engine {

// The object a copy fills: the one the zone holds, or a new object of the
// copying class, in which case `zone` is pointed at `ownZone` holding it so
// the base classes fill the same object.
template <typename Action>
Action* copyTargetFor(GEZone*& zone, GEZone& ownZone) {
    if (zone != nullptr && zone->m_copyObject != nullptr) {
        return static_cast<Action*>(zone->m_copyObject);
    }
    auto* action = new Action();
    ownZone.m_copyObject = action;
    zone = &ownZone;
    return action;
}

// A copy of the object for the copy being filled to take over; the pool
// drops the reference the copy came with.
template <typename Result>
Result* autoreleasedCopy(GEObject* object) {
    auto* copy = static_cast<Result*>(object->copy());
    copy->autorelease();
    return copy;
}

}  // namespace engine
