#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The HUD's flash of a bonus letter collected.
class EffectHudAlphabetGetOne : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
