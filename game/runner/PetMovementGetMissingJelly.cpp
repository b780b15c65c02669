#include "game/runner/PetMovementGetMissingJelly.h"

namespace VRKLibrary {

namespace {

constexpr float kBlendTime = 0.2f;

}  // namespace

PetMovementGetMissingJelly* PetMovementGetMissingJelly::sharedInstance() {
    static PetMovementGetMissingJelly instance;
    return &instance;
}

void PetMovementGetMissingJelly::begin(TWLBasePet* pet) {
    beginCommon(pet);
    blendTime = kBlendTime;
    offset = engine::GEPoint(0.0f, 0.0f);
}

void PetMovementGetMissingJelly::update(TWLBasePet* pet, float dt) {
    dashToTarget(pet, dt);
}

}  // namespace VRKLibrary
