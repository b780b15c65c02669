/*
 * Dashes the pet to its target jelly: begin sets a 0.3-second blend with no offset, and each
 * update hands the work to dashToTarget.
 */
#include "game/runner/PetMovementTransformJelly.h"

namespace VRKLibrary {

namespace {

constexpr float kTransformJellyBlendTime = 0.3f;

}  // namespace

PetMovementTransformJelly* PetMovementTransformJelly::sharedInstance() {
    static PetMovementTransformJelly instance;
    return &instance;
}

void PetMovementTransformJelly::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kTransformJellyBlendTime;
    offset = engine::GEPoint(0.0f, 0.0f);
}

void PetMovementTransformJelly::update(TWLBasePet* pet, float dt) {
    dashToTarget(pet, dt);
}

}  // namespace VRKLibrary
