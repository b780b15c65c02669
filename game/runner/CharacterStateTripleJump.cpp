/*
 * Behaves as the double jump through one shared instance and differs from it only by the state id
 * it passes on.
 */
#include "game/runner/CharacterStateTripleJump.h"

namespace VRKLibrary {

CharacterStateTripleJump* CharacterStateTripleJump::sharedInstance() {
    static CharacterStateTripleJump instance;
    return &instance;
}

CharacterStateTripleJump::CharacterStateTripleJump() : CharacterStateDoubleJump(kStateId) {}

}  // namespace VRKLibrary
