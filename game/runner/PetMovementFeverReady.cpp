#include "game/runner/PetMovementFeverReady.h"

#include "game/runner/TWLBasePet.h"
#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

// Below this height the pet is still closing in on its place above the runner.
constexpr float kSettleHeight = 100.0f;
constexpr float kFeverReadyAbove = 95.0f;
constexpr float kBehind = 20.0f;

}  // namespace

PetMovementFeverReady* PetMovementFeverReady::sharedInstance() {
    static PetMovementFeverReady instance;
    return &instance;
}

void PetMovementFeverReady::begin(TWLBasePet* pet) {
    beginCommon(pet);
    if (TWLCharacter* runner = runnerOf(pet)) {
        ownerStart = runner->position->point;
    }
}

void PetMovementFeverReady::update(TWLBasePet* pet, float dt) {
    elapsed += dt;
    TWLCharacter* runner = runnerOf(pet);
    if (runner == nullptr || !pet->position) {
        return;
    }
    const engine::GEPoint& at = runner->position->point;
    const float scale = runner->giantScale;
    const float span = kSettleHeight - ownerStart.y;
    // A leap that began at the settle height has nothing left to close.
    if (runner->verticalSpeed > 0.0f && at.y < kSettleHeight && span != 0.0f) {
        const float left = (kSettleHeight - at.y) / span;
        moveTo(pet, engine::GEPoint(at.x - kBehind * scale * left, at.y + (1.0f - left) * kFeverReadyAbove * scale));
    } else {
        moveTo(pet, engine::GEPoint(at.x, at.y + kFeverReadyAbove * scale));
    }
}

}  // namespace VRKLibrary
