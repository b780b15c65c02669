/*
 * Base action: it is done at once, its step does nothing, and stopping clears only the current
 * target.
 */
#include "engine/core/GEAction.h"

namespace engine {

GEAction::GEAction() : m_originalTarget(nullptr), m_target(nullptr), m_tag(kInvalidTag) {}

GEAction::~GEAction() = default;

GEObject* GEAction::copyWithZone(GEZone* zone) {
    GEAction* copy = nullptr;
    // A zone holding an object lets a subclass pass in its own copy, which receives the tag here.
    if (zone != nullptr && zone->m_copyObject != nullptr) {
        copy = static_cast<GEAction*>(zone->m_copyObject);
    } else {
        copy = new GEAction();
    }
    copy->m_tag = m_tag;
    return copy;
}

bool GEAction::isDone() {
    return true;
}

void GEAction::startWithTarget(GENode* target) {
    m_originalTarget = target;
    m_target = target;
}

void GEAction::stop() {
    m_target = nullptr;
}

void GEAction::step(float) {}

}  // namespace engine
