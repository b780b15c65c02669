/*
 * Declares a finite-time scale action whose end scale is fixed at creation, while its start scale
 * and per-axis change are captured when it starts on a node.
 */
#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Scales the target to a scale on each axis.
class GEScaleTo : public GEActionInterval {
public:
    GEScaleTo();

    static GEScaleTo* create(float duration, float scale);
    static GEScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

protected:
    // Filled by startWithTarget; the deltas are end minus start.
    float m_startScaleX;
    float m_startScaleY;
    float m_endScaleX;
    float m_endScaleY;
    float m_deltaX;
    float m_deltaY;
};

}  // namespace engine
