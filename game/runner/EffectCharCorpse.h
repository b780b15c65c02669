#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The fading picture of the character that went down, left behind when the
// relief character takes over.
class EffectCharCorpse : public TWLEffect {
public:
    // The animation code of the character lying down.
    static constexpr int kCorpseCode = 22;

    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
};

}  // namespace VRKLibrary
