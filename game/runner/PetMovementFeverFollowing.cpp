/*
 * Keeps the pet straight above the runner, 85 units times the runner's giant scale, on every
 * update.
 */
#include "game/runner/PetMovementFeverFollowing.h"

#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr float kAbove = 85.0f;

}  // namespace

PetMovementFeverFollowing* PetMovementFeverFollowing::sharedInstance() {
    static PetMovementFeverFollowing instance;
    return &instance;
}

void PetMovementFeverFollowing::begin(TWLBasePet* pet) {
    // Only the shared start runs; no blend time or offset is set.
    beginCommon(pet);
}

void PetMovementFeverFollowing::update(TWLBasePet* pet, float dt) {
    elapsed += dt;
    TWLCharacter* runner = runnerOf(pet);
    if (runner == nullptr || !pet->position) {
        return;
    }
    const engine::GEPoint& at = runner->position->point;
    // A giant scale of 2 puts the pet 170 above the runner.
    moveTo(pet, engine::GEPoint(at.x, at.y + kAbove * runner->giantScale));
}

}  // namespace VRKLibrary
