#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// Fever flight: right above the runner, higher above a giant one.
class PetMovementFeverFollowing : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementFeverFollowing* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementFeverFollowing() = default;
};

}  // namespace VRKLibrary
