#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The HUD's flash of the whole bonus word.
class EffectHudAlphabetComplete : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
