#pragma once

#include "engine/render/GEFiniteTimeAction.h"

namespace engine {

// An action spread over a duration: the frame deltas become a progress from
// 0 to 1 that is handed to update().
class GEActionInterval : public GEFiniteTimeAction {
public:
    GEActionInterval();
    ~GEActionInterval() override;

    // A duration of exactly 0 becomes FLT_EPSILON so that no action divides by zero.
    bool initWithDuration(float duration);

    GEObject* copyWithZone(GEZone* zone) override;
    bool isDone() override;
    void startWithTarget(GENode* target) override;
    void step(float dt) override;
    GEFiniteTimeAction* reverse() override;

    float getElapsed() const { return m_elapsed; }
    bool isFirstTick() const { return m_firstTick; }

protected:
    float m_elapsed;
    bool m_firstTick;
};

// The duration rule shared by every interval action.
float nonZeroDuration(float duration);

// The byte stored for a colour or opacity value computed as a float:
// truncated toward zero, low eight bits kept.
unsigned char byteFromFloat(float value);

}  // namespace engine
