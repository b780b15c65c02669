#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The puff under a double or triple jump.
class EffectDoubleJump : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
