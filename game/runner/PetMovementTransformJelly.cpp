#include "game/runner/PetMovementTransformJelly.h"

namespace VRKLibrary {

namespace {

constexpr float kBlendTime = 0.3f;

}  // namespace

PetMovementTransformJelly* PetMovementTransformJelly::sharedInstance() {
    static PetMovementTransformJelly instance;
    return &instance;
}

void PetMovementTransformJelly::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kBlendTime;
    offset = engine::GEPoint(0.0f, 0.0f);
}

void PetMovementTransformJelly::update(TWLBasePet* pet, float dt) {
    dashToTarget(pet, dt);
}

}  // namespace VRKLibrary
