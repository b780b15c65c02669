/*
 * Base pet state. Entering queues the state's animation code as both the pet's one-shot animation
 * and its looping animation. petOf narrows the owner with dynamic_cast, so owners that are not
 * pets are ignored.
 */
#include "game/runner/TWPetState.h"

#include "game/runner/TWLBasePet.h"

namespace VRKLibrary {

TWPetState::TWPetState(int stateId, int animationCode) : VRKState(stateId), m_animationCode(animationCode) {}

TWLBasePet* TWPetState::petOf(VRKStateMain* owner) {
    return dynamic_cast<TWLBasePet*>(owner);
}

void TWPetState::enter(VRKStateMain* owner) {
    if (TWLBasePet* pet = petOf(owner)) {
        pet->queuedOnceAnimationCode = m_animationCode;
        pet->queuedLoopAnimationCode = m_animationCode;
    }
}

}  // namespace VRKLibrary
