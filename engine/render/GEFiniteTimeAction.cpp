/*
 * Base for timed actions: it holds the duration, copies it, and reports no reverse.
 */
#include "engine/render/GEFiniteTimeAction.h"

namespace engine {

GEFiniteTimeAction::GEFiniteTimeAction() : m_duration(0.0f) {}

GEFiniteTimeAction::~GEFiniteTimeAction() = default;

GEObject* GEFiniteTimeAction::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    GEFiniteTimeAction* copy = nullptr;
    // A subclass's copy arrives through the zone. Otherwise a base object is made and put in a
    // zone of its own, so that GEAction::copyWithZone fills that same object.
    if (zone != nullptr && zone->m_copyObject != nullptr) {
        copy = static_cast<GEFiniteTimeAction*>(zone->m_copyObject);
    } else {
        copy = new GEFiniteTimeAction();
        ownZone.m_copyObject = copy;
        zone = &ownZone;
    }
    GEAction::copyWithZone(zone);
    copy->m_duration = m_duration;
    return copy;
}

GEFiniteTimeAction* GEFiniteTimeAction::reverse() {
    // Null tells callers there is no reverse; subclasses override this.
    return nullptr;
}

}  // namespace engine
