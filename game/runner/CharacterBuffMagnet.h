#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// The magnet item: the pet's aura pulls jellies to it.
class CharacterBuffMagnet : public TWLCharacterBuff {
public:
    explicit CharacterBuffMagnet(float buffDuration);
    ~CharacterBuffMagnet() override;

    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
