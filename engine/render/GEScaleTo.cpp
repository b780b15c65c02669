/*
 * Animates a node's X and Y scale linearly from whatever scale it has when the action starts to
 * end values fixed at creation. create and initWithDuration store only the duration and the end
 * scales. startWithTarget reads the target's current scale and caches the per-axis difference, and
 * update sets start plus difference times progress. startWithTarget must therefore run before
 * update.
 */
#include "engine/render/GEScaleTo.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GEScaleTo::GEScaleTo()
    : m_startScaleX(0.0f),
      m_startScaleY(0.0f),
      m_endScaleX(0.0f),
      m_endScaleY(0.0f),
      m_deltaX(0.0f),
      m_deltaY(0.0f) {}

GEScaleTo* GEScaleTo::create(float duration, float scale) {
    // One value scales both axes alike: create(2, 0.5f) ends at 0.5 on X and on Y.
    return create(duration, scale, scale);
}

GEScaleTo* GEScaleTo::create(float duration, float scaleX, float scaleY) {
    return createInitialised<GEScaleTo>([&](GEScaleTo* action) {
        return action->initWithDuration(duration, scaleX, scaleY);
    });
}

bool GEScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    GEActionInterval::initWithDuration(duration);
    m_endScaleX = scaleX;
    m_endScaleY = scaleY;
    return true;
}

GEObject* GEScaleTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEScaleTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    // The copy keeps only the duration and end scales; its start scale and deltas come from its
    // own startWithTarget.
    copy->initWithDuration(m_duration, m_endScaleX, m_endScaleY);
    return copy;
}

void GEScaleTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // The start is read at start time, not at creation, so a reused or copied action scales from
    // wherever the node is then.
    m_startScaleX = target->getScaleX();
    m_startScaleY = target->getScaleY();
    m_deltaX = m_endScaleX - m_startScaleX;
    m_deltaY = m_endScaleY - m_startScaleY;
}

void GEScaleTo::update(float time) {
    if (m_target != nullptr) {
        // From scale 1 to 3 at time 0.25, this gives 1 + 2 × 0.25 = 1.5; time 1 lands exactly on
        // the end scale.
        m_target->setScaleX(m_startScaleX + m_deltaX * time);
        m_target->setScaleY(m_startScaleY + m_deltaY * time);
    }
}

}  // namespace engine
