#pragma once

#include "engine/render/GEMoveTo.h"

namespace engine {

// Moves the target by a distance from wherever it stands.
class GEMoveBy : public GEMoveTo {
public:
    GEMoveBy();

    static GEMoveBy* create(float duration, const GEPoint& deltaPosition);
    bool initWithDuration(float duration, const GEPoint& deltaPosition);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
