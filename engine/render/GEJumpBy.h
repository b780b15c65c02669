#pragma once

#include "engine/core/GEPoint.h"
#include "engine/render/GEActionInterval.h"

namespace engine {

// Moves the target by a distance in a number of parabolic hops.
class GEJumpBy : public GEActionInterval {
public:
    GEJumpBy();

    static GEJumpBy* create(float duration, const GEPoint& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const GEPoint& position, float height, unsigned int jumps);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    GEPoint m_startPosition;
    GEPoint m_delta;
    float m_height;
    unsigned int m_jumps;
};

}  // namespace engine
