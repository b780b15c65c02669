#include "engine/render/GEFiniteTimeAction.h"

namespace engine {

GEFiniteTimeAction::GEFiniteTimeAction() : m_fDuration(0.0f) {}

GEFiniteTimeAction::~GEFiniteTimeAction() = default;

GEObject* GEFiniteTimeAction::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    GEFiniteTimeAction* copy = nullptr;
    if (zone != nullptr && zone->m_pCopyObject != nullptr) {
        copy = static_cast<GEFiniteTimeAction*>(zone->m_pCopyObject);
    } else {
        copy = new GEFiniteTimeAction();
        ownZone.m_pCopyObject = copy;
        zone = &ownZone;
    }
    GEAction::copyWithZone(zone);
    copy->m_fDuration = m_fDuration;
    return copy;
}

GEFiniteTimeAction* GEFiniteTimeAction::reverse() {
    return nullptr;
}

}  // namespace engine
