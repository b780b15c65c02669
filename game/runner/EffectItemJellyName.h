#pragma once

#include <string>

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The name banner of an item jelly: it grows while it rises to the right,
// then fades; a banner near the top of the screen rises less, so it stays
// on the screen. It lasts one second whatever it was started with.
class EffectItemJellyName : public TWLEffect {
public:
    static constexpr float kLifetime = 1.0f;
    static constexpr float kRiseX = 200.0f;
    static constexpr float kRiseY = 70.0f;

    explicit EffectItemJellyName(std::string imageName);

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;

    std::string imageName;
};

}  // namespace VRKLibrary
