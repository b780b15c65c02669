#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// The magnet: ahead of the runner at a fixed height, where it pulls the
// jellies coming up towards it.
class PetMovementMagnet : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementMagnet* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementMagnet() = default;
};

}  // namespace VRKLibrary
