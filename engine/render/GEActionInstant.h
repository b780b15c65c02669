#pragma once

#include "engine/render/GEFiniteTimeAction.h"

namespace engine {

// An action that does all its work in one step, whatever the delta.
class GEActionInstant : public GEFiniteTimeAction {
public:
    GEActionInstant();
    ~GEActionInstant() override;

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    bool isDone() override;
    void step(float dt) override;
    // A copy of itself: doing the same thing again is the only way back.
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
