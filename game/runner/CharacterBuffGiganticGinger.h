#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// The giant size: obstacles are blasted away.
class CharacterBuffGiganticGinger : public TWLCharacterBuff {
public:
    explicit CharacterBuffGiganticGinger(float buffDuration);
    ~CharacterBuffGiganticGinger() override;

    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
