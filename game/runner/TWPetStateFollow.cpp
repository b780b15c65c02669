/*
 * A single following state, made on first use, with state id 1 and animation code 0.
 */
#include "game/runner/TWPetStateFollow.h"

namespace VRKLibrary {

TWPetStateFollow* TWPetStateFollow::sharedInstance() {
    static TWPetStateFollow instance;
    return &instance;
}

TWPetStateFollow::TWPetStateFollow() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
