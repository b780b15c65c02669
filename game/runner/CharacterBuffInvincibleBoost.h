#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// The invincible boost: faster, and every obstacle is knocked aside.
class CharacterBuffInvincibleBoost : public TWLCharacterBuff {
public:
    explicit CharacterBuffInvincibleBoost(float buffDuration);
    ~CharacterBuffInvincibleBoost() override;

    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
