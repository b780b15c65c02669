#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// Behind and above the runner: the pet blends there, then keeps level with
// the runner's x and follows its height at a limited speed.
class PetMovementFollowing : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementFollowing* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementFollowing() = default;
};

}  // namespace VRKLibrary
