/*
 * A single magnet state, made on first use, with state id 2; it shares animation code 2 with the
 * missed-jelly chase.
 */
#include "game/runner/TWPetStateMagnetic.h"

namespace VRKLibrary {

TWPetStateMagnetic* TWPetStateMagnetic::sharedInstance() {
    static TWPetStateMagnetic instance;
    return &instance;
}

TWPetStateMagnetic::TWPetStateMagnetic() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
