/*
 * A single fever end state, made on first use, with state id 11 and animation code 9.
 */
#include "game/runner/TWPetStateFeverEnd.h"

namespace VRKLibrary {

TWPetStateFeverEnd* TWPetStateFeverEnd::sharedInstance() {
    static TWPetStateFeverEnd instance;
    return &instance;
}

TWPetStateFeverEnd::TWPetStateFeverEnd() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
