#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// The transforming skill: a dash to a jelly far ahead.
class PetMovementTransformJelly : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementTransformJelly* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementTransformJelly() = default;
};

}  // namespace VRKLibrary
