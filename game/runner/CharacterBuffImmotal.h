#pragma once

#include "game/runner/TWLCharacterBuff.h"

namespace VRKLibrary {

// A short time in which obstacles ignore the runner.
class CharacterBuffImmotal : public TWLCharacterBuff {
public:
    explicit CharacterBuffImmotal(float buffDuration);
    ~CharacterBuffImmotal() override;

    void start(TWLCharacterBuffProtocol* owner) override;
    void end(TWLCharacterBuffProtocol* owner) override;
};

}  // namespace VRKLibrary
