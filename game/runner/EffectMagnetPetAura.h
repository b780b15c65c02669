#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The pet's magnet aura: it ignores where it was started and keeps to what
// it follows (the pet makes it follow itself).
class EffectMagnetPetAura : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
