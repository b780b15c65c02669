/*
 * A single second fever ready state, made on first use, with state id 7 and animation code 5.
 */
#include "game/runner/TWPetStateFeverReady2.h"

namespace VRKLibrary {

TWPetStateFeverReady2* TWPetStateFeverReady2::sharedInstance() {
    static TWPetStateFeverReady2 instance;
    return &instance;
}

TWPetStateFeverReady2::TWPetStateFeverReady2() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
