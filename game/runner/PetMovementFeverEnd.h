#pragma once

#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

// The end of fever: at once behind and above the runner again.
class PetMovementFeverEnd : public TWLPetMovement {
public:
    // The one instance the pet uses.
    static PetMovementFeverEnd* sharedInstance();

    void begin(TWLBasePet* pet) override;
    void update(TWLBasePet* pet, float dt) override;

private:
    PetMovementFeverEnd() = default;
};

}  // namespace VRKLibrary
