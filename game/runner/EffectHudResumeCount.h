#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The HUD's countdown before a paused run goes on.
class EffectHudResumeCount : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
