#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The burst where a jelly turns into a coin.
class EffectTransformCoinBoom : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
