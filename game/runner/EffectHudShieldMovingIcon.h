#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// A shield icon flying in a straight line from a collected jelly to the
// HUD's shield counter, which it reaches as its lifetime runs out.
class EffectHudShieldMovingIcon : public TWLEffect {
public:
    // Where every later icon flies: the HUD's shield counter.
    static void setTargetPosition(const engine::GEPoint& position);

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    // Placed from the time before the step.
    void fixedUpdate(float dt) override;

    engine::GEPoint startPoint;
};

}  // namespace VRKLibrary
