#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// The collecting skill: a quick dash to a jelly behind the runner.
class PetMovementGetMissingJelly : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementGetMissingJelly* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementGetMissingJelly() = default;
};

}  // namespace VRKLibrary
