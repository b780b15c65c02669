#pragma once

#include "engine/core/GEPoint.h"
#include "engine/render/GEActionInterval.h"

namespace engine {

// Moves the target in a straight line to a position.
class GEMoveTo : public GEActionInterval {
public:
    GEMoveTo();

    static GEMoveTo* create(float duration, const GEPoint& position);
    bool initWithDuration(float duration, const GEPoint& position);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;

protected:
    GEPoint m_endPosition;
    GEPoint m_startPosition;
    GEPoint m_delta;
};

}  // namespace engine
