/*
 * Wraps a retained interval action and restarts it whenever it finishes, so the repeat never
 * reports itself done. step passes each frame's time on to the inner action. When the inner action
 * is done, the time it ran past its end is kept, the action is restarted on the same target and
 * stepped by that amount.
 */
#include "engine/render/GERepeatForever.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GERepeatForever::GERepeatForever() : m_innerAction(nullptr) {}

GERepeatForever::~GERepeatForever() {
    if (m_innerAction != nullptr) {
        m_innerAction->release();
    }
}

GERepeatForever* GERepeatForever::create(GEActionInterval* action) {
    return createInitialised<GERepeatForever>([&](GERepeatForever* repeat) { return repeat->initWithAction(action); });
}

bool GERepeatForever::initWithAction(GEActionInterval* action) {
    action->retain();
    if (m_innerAction != nullptr) {
        m_innerAction->release();
    }
    m_innerAction = action;
    return true;
}

GEObject* GERepeatForever::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERepeatForever>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    // The endless repeat has no duration of its own.
    copy->m_duration = m_duration;
    auto* inner = autoreleasedCopy<GEActionInterval>(m_innerAction);
    copy->initWithAction(inner);
    return copy;
}

void GERepeatForever::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_innerAction->startWithTarget(target);
}

void GERepeatForever::step(float dt) {
    m_innerAction->step(dt);
    if (m_innerAction->isDone()) {
        // Example: a 1 s inner action at 1.25 s elapsed carries 0.25 s into the new run.
        float overshoot = m_innerAction->getElapsed() - m_innerAction->getDuration();
        m_innerAction->startWithTarget(m_target);
        // The first step only starts the inner clock; the second carries the overshoot.
        m_innerAction->step(0.0f);
        m_innerAction->step(overshoot);
    }
}

bool GERepeatForever::isDone() {
    // Never done, so it runs until it is stopped or removed.
    return false;
}

GEFiniteTimeAction* GERepeatForever::reverse() {
    // The reverse must be an interval action to be wrapped again; any other result gives null.
    auto* inner = dynamic_cast<GEActionInterval*>(m_innerAction->reverse());
    return inner != nullptr ? GERepeatForever::create(inner) : nullptr;
}

}  // namespace engine
