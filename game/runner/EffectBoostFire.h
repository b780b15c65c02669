#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// A puff of the invincible boost's flame trail.
class EffectBoostFire : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
