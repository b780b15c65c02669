/*
 * A single first fever ready state, made on first use, with state id 6 and animation code 4.
 */
#include "game/runner/TWPetStateFeverReady1.h"

namespace VRKLibrary {

TWPetStateFeverReady1* TWPetStateFeverReady1::sharedInstance() {
    static TWPetStateFeverReady1 instance;
    return &instance;
}

TWPetStateFeverReady1::TWPetStateFeverReady1() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
