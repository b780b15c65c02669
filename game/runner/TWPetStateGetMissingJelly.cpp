#include "game/runner/TWPetStateGetMissingJelly.h"

#include "game/course/TWLJellyObject.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/TWLBasePet.h"
#include "game/runner/TWPetStateFollow.h"

namespace VRKLibrary {

TWPetStateGetMissingJelly* TWPetStateGetMissingJelly::sharedInstance() {
    static TWPetStateGetMissingJelly instance;
    return &instance;
}

TWPetStateGetMissingJelly::TWPetStateGetMissingJelly() : TWPetState(kStateId, kAnimationCode) {}

void TWPetStateGetMissingJelly::execute(VRKStateMain* owner, float) {
    TWLBasePet* pet = petOf(owner);
    if (pet == nullptr) {
        return;
    }
    TWLJellyObject* jelly = pet->getTargetJelly();
    if (jelly != nullptr && !jelly->collected && jelly->petState == TWLJellyObject::kPetTarget) {
        return;
    }
    pet->changeState(TWPetStateFollow::sharedInstance());
    pet->setMovement(PetMovementFollowing::sharedInstance());
}

void TWPetStateGetMissingJelly::exit(VRKStateMain* owner) {
    if (TWLBasePet* pet = petOf(owner)) {
        pet->setTargetJelly(nullptr);
    }
}

}  // namespace VRKLibrary
