/*
 * A single fever touch-up state, made on first use, with state id 10 and animation code 8.
 */
#include "game/runner/TWPetStateFeverTouchUp.h"

namespace VRKLibrary {

TWPetStateFeverTouchUp* TWPetStateFeverTouchUp::sharedInstance() {
    static TWPetStateFeverTouchUp instance;
    return &instance;
}

TWPetStateFeverTouchUp::TWPetStateFeverTouchUp() : TWPetState(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary
