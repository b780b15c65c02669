#include "engine/core/GEAction.h"

namespace engine {

GEAction::GEAction() : m_pOriginalTarget(nullptr), m_pTarget(nullptr), m_nTag(kInvalidTag) {}

GEAction::~GEAction() = default;

GEAction* GEAction::create() {
    auto* action = new GEAction();
    action->autorelease();
    return action;
}

GEObject* GEAction::copyWithZone(GEZone* zone) {
    GEAction* copy = nullptr;
    if (zone != nullptr && zone->m_pCopyObject != nullptr) {
        copy = static_cast<GEAction*>(zone->m_pCopyObject);
    } else {
        copy = new GEAction();
    }
    copy->m_nTag = m_nTag;
    return copy;
}

bool GEAction::isDone() {
    return true;
}

void GEAction::startWithTarget(GENode* target) {
    m_pOriginalTarget = target;
    m_pTarget = target;
}

void GEAction::stop() {
    m_pTarget = nullptr;
}

void GEAction::step(float) {}

}  // namespace engine
