#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The second picture of the HUD's resume countdown.
class EffectHudResumeCount2 : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
