/*
 * Base of the jelly-chasing skills. execute watches the target jelly each frame and sends the pet
 * back to following once the chase can no longer go on. exit always clears the target.
 */
#include "game/runner/TWPetStateChaseJelly.h"

#include "game/course/TWLJellyObject.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/TWLBasePet.h"
#include "game/runner/TWPetStateFollow.h"

namespace VRKLibrary {

TWPetStateChaseJelly::TWPetStateChaseJelly(int stateId, int animationCode) : TWPetState(stateId, animationCode) {}

void TWPetStateChaseJelly::execute(VRKStateMain* owner, float) {
    TWLBasePet* pet = petOf(owner);
    if (pet == nullptr) {
        return;
    }
    TWLJellyObject* jelly = pet->getTargetJelly();
    // The chase goes on only while the jelly exists, is not yet collected and is still marked as a
    // pet target.
    if (jelly != nullptr && !jelly->collected && jelly->petState == TWLJellyObject::kPetTarget) {
        return;
    }
    // The state and the movement both go back to following, from their shared instances.
    pet->changeState(TWPetStateFollow::sharedInstance());
    pet->setMovement(PetMovementFollowing::sharedInstance());
}

void TWPetStateChaseJelly::exit(VRKStateMain* owner) {
    if (TWLBasePet* pet = petOf(owner)) {
        pet->setTargetJelly(nullptr);
    }
}

}  // namespace VRKLibrary
