#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The shield breaking where the runner lost it.
class EffectShieldCrash : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
