/*
 * Puts the pet at the runner's following place, 61 behind and 60 above, on every update. It does
 * not use the blend time that begin sets, and it cuts the height to a whole number.
 */
#include "game/runner/PetMovementFeverEnd.h"

#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr float kBlendTime = 0.5f;
constexpr float kOffsetX = -61.0f;
constexpr float kOffsetY = 60.0f;

}  // namespace

PetMovementFeverEnd* PetMovementFeverEnd::sharedInstance() {
    static PetMovementFeverEnd instance;
    return &instance;
}

void PetMovementFeverEnd::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kBlendTime;
    offset = engine::GEPoint(kOffsetX, kOffsetY);
}

void PetMovementFeverEnd::update(TWLBasePet* pet, float dt) {
    // Time counts even on steps where no runner is found.
    elapsed += dt;
    TWLCharacter* runner = runnerOf(pet);
    if (runner == nullptr || !pet->position) {
        return;
    }
    const engine::GEPoint& at = runner->position->point;
    // A runner at (300, 100.7) puts the pet at (239, 160): 160.7 is truncated.
    moveTo(pet, engine::GEPoint(at.x + offset.x, static_cast<float>(static_cast<int>(at.y + offset.y))));
}

}  // namespace VRKLibrary
