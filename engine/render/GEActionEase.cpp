/*
 * Wraps an interval action, taking its duration and passing start, stop and progress straight to
 * it. The inner action is retained here and released in the destructor; a copy wraps a copy of the
 * inner action, and the reverse wraps the inner action's reverse.
 */
#include "engine/render/GEActionEase.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEActionEase::GEActionEase() : m_inner(nullptr) {}

GEActionEase::~GEActionEase() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

GEActionEase* GEActionEase::create(GEActionInterval* action) {
    return createInitialised<GEActionEase>([&](GEActionEase* ease) { return ease->initWithAction(action); });
}

bool GEActionEase::initWithAction(GEActionInterval* action) {
    GEActionInterval::initWithDuration(action->getDuration());
    // Retained before the old one is released, so passing the action already held does not free
    // it.
    action->retain();
    if (m_inner != nullptr) {
        m_inner->release();
    }
    m_inner = action;
    return true;
}

GEObject* GEActionEase::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEActionEase>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    // The inner copy is autoreleased; the retain taken in initWithAction is what keeps it alive.
    auto* inner = autoreleasedCopy<GEActionInterval>(m_inner);
    copy->initWithAction(inner);
    return copy;
}

void GEActionEase::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void GEActionEase::stop() {
    // The inner action stops before this one.
    m_inner->stop();
    GEActionInterval::stop();
}

void GEActionEase::update(float time) {
    m_inner->update(time);
}

GEActionInterval* GEActionEase::innerReverse() {
    return dynamic_cast<GEActionInterval*>(m_inner->reverse());
}

GEFiniteTimeAction* GEActionEase::reverse() {
    GEActionInterval* inner = innerReverse();
    // Null when the inner action's reverse is not an interval action.
    return inner != nullptr ? GEActionEase::create(inner) : nullptr;
}

}  // namespace engine
