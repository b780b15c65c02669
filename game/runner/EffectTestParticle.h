#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The fever's particle trail: a particle system in place of the sprite,
// kept at the runner (the manager's target node) every frame while its
// particles stay behind in the world.
class EffectTestParticle : public TWLEffect {
public:
    static constexpr const char* kParticleFile = "testparticle3.plist";
    static constexpr float kOffsetX = 5.0f;
    static constexpr float kOffsetY = 25.0f;

    EffectTestParticle();

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    void frameUpdate(float dt) override;
};

}  // namespace VRKLibrary
