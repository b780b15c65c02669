/*
 * Implements a jump action. From the position captured when it starts, the target moves linearly
 * by a fixed delta, and a series of parabolic arcs of a given height is added to its y. create
 * builds and initialises the action through createInitialised. copyWithZone initialises the copy
 * from the same four settings, and reverse yields a jump by the negated delta. startWithTarget
 * must run before update, because update reads the captured start.
 */
#include "engine/render/GEJumpBy.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

// Zero height and zero jumps until initWithDuration sets them.
GEJumpBy::GEJumpBy() : m_height(0.0f), m_jumps(0) {}

GEJumpBy* GEJumpBy::create(float duration, const GEPoint& position, float height, unsigned int jumps) {
    return createInitialised<GEJumpBy>([&](GEJumpBy* action) {
        return action->initWithDuration(duration, position, height, jumps);
    });
}

bool GEJumpBy::initWithDuration(float duration, const GEPoint& position, float height,
                                unsigned int jumps) {
    GEActionInterval::initWithDuration(duration);
    m_delta = position;
    m_height = height;
    m_jumps = jumps;
    return true;
}

GEObject* GEJumpBy::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEJumpBy>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_delta, m_height, m_jumps);
    return copy;
}

void GEJumpBy::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // The delta and arcs are relative to where the target stands when the action starts, so the
    // same action can be replayed from any place.
    m_startPosition = target->getPosition();
}

void GEJumpBy::update(float time) {
    // update can be reached without a target; it then leaves everything as it is.
    if (m_target == nullptr) {
        return;
    }
    // Each hop is a parabola over its own share of the time.
    float frac = std::fmod(time * static_cast<float>(m_jumps), 1.0f);
    // 4·frac·(1−frac) is 0 at each hop's ends and 1 at its middle. With 2 jumps, time 0.25 gives
    // frac 0.5 and the full height, time 0.5 gives 0, and time 1 gives fmod(2,1) = 0, landing
    // exactly on start plus delta.
    float y = m_height * 4.0f * frac * (1.0f - frac) + m_delta.y * time;
    float x = m_delta.x * time;
    m_target->setPosition(GEPoint(m_startPosition.x + x, m_startPosition.y + y));
}

GEFiniteTimeAction* GEJumpBy::reverse() {
    // Same duration, height and hop count with the opposite delta, so played after this one it
    // brings the target back to its start.
    return GEJumpBy::create(m_duration, GEPoint(-m_delta.x, -m_delta.y), m_height, m_jumps);
}

}  // namespace engine
