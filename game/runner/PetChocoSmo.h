#pragma once

#include "game/runner/TWLBasePet.h"

namespace VRKLibrary {

// The pet of a run: it takes its look from its equipment seq and steps its
// state, animation, skill rest and movement.
class PetChocoSmo : public TWLBasePet {
public:
    static constexpr const char* kDefaultPet = "pet01";
    static constexpr float kBoxHalf = 15.0f;

    explicit PetChocoSmo(int objectId = kObjectId);

    // The pet of the seq (the default pet for a seq without a name), at its
    // start behind the runner.
    void init(int petSeq) override;
    // State, animation, then the skill's rest.
    void fixedUpdate(float dt) override;
    // The movement, then the aura keeps to the pet.
    void frameUpdate(float dt) override;
};

}  // namespace VRKLibrary
