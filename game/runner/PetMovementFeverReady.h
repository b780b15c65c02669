#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// The fever's leap: the pet closes in above the runner as it rises.
class PetMovementFeverReady : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementFeverReady* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

    // The runner's position when the leap began.
    engine::GEPoint ownerStart;

private:
    PetMovementFeverReady() = default;
};

}  // namespace VRKLibrary
