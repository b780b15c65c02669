/*
 * Holds a retained action of the same duration and plays it backwards by giving it the mirrored
 * progress in update. Starting and stopping are passed on to the wrapped action, so it takes its
 * start state from the same target.
 */
#include "engine/render/GEReverseTime.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEReverseTime::GEReverseTime() : m_other(nullptr) {}

GEReverseTime::~GEReverseTime() {
    if (m_other != nullptr) {
        m_other->release();
    }
}

GEReverseTime* GEReverseTime::create(GEFiniteTimeAction* action) {
    return createInitialised<GEReverseTime>([&](GEReverseTime* reverseTime) {
        return reverseTime->initWithAction(action);
    });
}

bool GEReverseTime::initWithAction(GEFiniteTimeAction* action) {
    // The duration is the same as the wrapped action's.
    GEActionInterval::initWithDuration(action->getDuration());
    action->retain();
    if (m_other != nullptr) {
        // Retaining before releasing keeps the action alive when re-init is passed the action
        // already held.
        m_other->release();
    }
    m_other = action;
    return true;
}

GEObject* GEReverseTime::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEReverseTime>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* inner = autoreleasedCopy<GEFiniteTimeAction>(m_other);
    copy->initWithAction(inner);
    return copy;
}

void GEReverseTime::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_other->startWithTarget(target);
}

void GEReverseTime::stop() {
    m_other->stop();
    GEActionInterval::stop();
}

void GEReverseTime::update(float time) {
    if (m_other != nullptr) {
        // Progress 0.25 drives the wrapped action at 0.75, and 1.0 brings it back to its own
        // start.
        m_other->update(1.0f - time);
    }
}

GEFiniteTimeAction* GEReverseTime::reverse() {
    // Reversing a reversal gives a copy of the wrapped action, which plays forwards.
    auto* copy = autoreleasedCopy<GEFiniteTimeAction>(m_other);
    return copy;
}

}  // namespace engine
