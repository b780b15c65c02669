/*
 * A single fever flight state, made on first use, with state id 8 and animation code 6.
 */
#include "game/runner/TWPetStateFever.h"

namespace VRKLibrary {

TWPetStateFever* TWPetStateFever::sharedInstance() {
    static TWPetStateFever instance;
    return &instance;
}

TWPetStateFever::TWPetStateFever() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
