#include "engine/render/GEActionInterval.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/render/ActionCopyTarget.h"

namespace engine {

float nonZeroDuration(float duration) {
    return duration == 0.0f ? FLT_EPSILON : duration;
}

unsigned char byteFromFloat(float value) {
    return static_cast<unsigned char>(static_cast<std::int32_t>(value) & 0xFF);
}

GEActionInterval::GEActionInterval() : m_elapsed(0.0f), m_bFirstTick(true) {}

GEActionInterval::~GEActionInterval() = default;

bool GEActionInterval::initWithDuration(float duration) {
    m_fDuration = nonZeroDuration(duration);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

GEObject* GEActionInterval::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEActionInterval>(zone, ownZone);
    GEFiniteTimeAction::copyWithZone(zone);
    copy->initWithDuration(m_fDuration);
    return copy;
}

bool GEActionInterval::isDone() {
    return m_elapsed >= m_fDuration;
}

void GEActionInterval::startWithTarget(GENode* target) {
    GEFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

void GEActionInterval::step(float dt) {
    // The first frame only starts the clock, so every action shows progress 0 once.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    float progress = m_elapsed / std::fmax(m_fDuration, FLT_EPSILON);
    if (std::isnan(progress)) {
        progress = 1.0f;
    }
    progress = std::fmax(0.0f, std::fmin(progress, 1.0f));
    update(progress);
}

GEFiniteTimeAction* GEActionInterval::reverse() {
    return nullptr;
}

}  // namespace engine
