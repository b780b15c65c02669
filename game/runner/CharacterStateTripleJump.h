#pragma once

#include "game/runner/CharacterStateDoubleJump.h"

namespace VRKLibrary {

// A third jump in the air; the run's ability allows it.
class CharacterStateTripleJump : public CharacterStateDoubleJump {
public:
    static constexpr int kStateId = 5;

    // The one instance every runner shares.
    static CharacterStateTripleJump* sharedInstance();

private:
    CharacterStateTripleJump();
};

}  // namespace VRKLibrary
