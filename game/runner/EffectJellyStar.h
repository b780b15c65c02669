#pragma once

#include <string>

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The star where a jelly was eaten, fading away; its colour is its image.
class EffectJellyStar : public TWLEffect {
public:
    explicit EffectJellyStar(std::string imageName);

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;

    std::string imageName;
};

}  // namespace VRKLibrary
