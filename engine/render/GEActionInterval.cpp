/*
 * Turns frame deltas into a clamped progress from 0 to 1 for update(), resetting the clock on
 * init, start and copy.
 */
#include "engine/render/GEActionInterval.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/render/ActionCopyTarget.h"

namespace engine {

float nonZeroDuration(float duration) {
    // Only an exact zero changes; the fmax in step keeps any other divisor positive.
    return duration == 0.0f ? FLT_EPSILON : duration;
}

unsigned char byteFromFloat(float value) {
    return static_cast<unsigned char>(static_cast<std::int32_t>(value) & 0xFF);
}

GEActionInterval::GEActionInterval() : m_elapsed(0.0f), m_firstTick(true) {}

GEActionInterval::~GEActionInterval() = default;

bool GEActionInterval::initWithDuration(float duration) {
    m_duration = nonZeroDuration(duration);
    m_elapsed = 0.0f;
    m_firstTick = true;
    return true;
}

GEObject* GEActionInterval::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    // The copy gets a fresh clock; only the duration carries over.
    auto* copy = copyTargetFor<GEActionInterval>(zone, ownZone);
    GEFiniteTimeAction::copyWithZone(zone);
    copy->initWithDuration(m_duration);
    return copy;
}

bool GEActionInterval::isDone() {
    return m_elapsed >= m_duration;
}

void GEActionInterval::startWithTarget(GENode* target) {
    GEFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

void GEActionInterval::step(float dt) {
    // The first frame only starts the clock, so every action shows progress 0 once.
    if (m_firstTick) {
        // Example: duration 2 with deltas of 0.5 gives progress 0, 0.25, 0.5, 0.75, 1, since the
        // first delta is dropped.
        m_firstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    float progress = m_elapsed / std::fmax(m_duration, FLT_EPSILON);
    // A NaN progress is treated as complete.
    if (std::isnan(progress)) {
        progress = 1.0f;
    }
    // Clamped so a negative delta or an overshoot never hands update() a value outside 0 to 1.
    progress = std::fmax(0.0f, std::fmin(progress, 1.0f));
    update(progress);
}

GEFiniteTimeAction* GEActionInterval::reverse() {
    return nullptr;
}

}  // namespace engine
