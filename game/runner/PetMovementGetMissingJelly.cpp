/*
 * Dashes the pet to its target jelly: begin sets a 0.2-second blend with no offset, and each
 * update hands the work to dashToTarget.
 */
#include "game/runner/PetMovementGetMissingJelly.h"

namespace VRKLibrary {

namespace {

constexpr float kGetMissingJellyBlendTime = 0.2f;

}  // namespace

PetMovementGetMissingJelly* PetMovementGetMissingJelly::sharedInstance() {
    static PetMovementGetMissingJelly instance;
    return &instance;
}

void PetMovementGetMissingJelly::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kGetMissingJellyBlendTime;
    offset = engine::GEPoint(0.0f, 0.0f);
}

void PetMovementGetMissingJelly::update(TWLBasePet* pet, float dt) {
    dashToTarget(pet, dt);
}

}  // namespace VRKLibrary
