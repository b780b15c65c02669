/*
 * A single fever collision state, made on first use, with state id 9 and animation code 7.
 */
#include "game/runner/TWPetStateFeverCollision.h"

namespace VRKLibrary {

TWPetStateFeverCollision* TWPetStateFeverCollision::sharedInstance() {
    static TWPetStateFeverCollision instance;
    return &instance;
}

TWPetStateFeverCollision::TWPetStateFeverCollision() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
