/*
 * A single middle action state, made on first use, with state id 5 and animation code 3.
 */
#include "game/runner/TWPetStateMiddleAction.h"

namespace VRKLibrary {

TWPetStateMiddleAction* TWPetStateMiddleAction::sharedInstance() {
    static TWPetStateMiddleAction instance;
    return &instance;
}

TWPetStateMiddleAction::TWPetStateMiddleAction() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
