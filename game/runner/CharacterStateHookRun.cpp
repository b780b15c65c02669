/*
 * The rail-ride state. Enter multiplies run speed by the rail rate and plays the catch. Each frame
 * keeps the runner off gravity, queues the ride loop and lifts it toward railHeightLimit, and exit
 * clears railMover and divides the speed back.
 */
#include "game/runner/CharacterStateHookRun.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kCatch = 14;
constexpr int kRide = 15;

// A table without the rate leaves the speed as it is.
float railRate() {
    const float rate = getCharacterTuning().railRunSpeedRate;
    // A rate of 0 or less becomes 1, which also keeps exit from dividing by zero.
    return rate > 0.0f ? rate : 1.0f;
}

}  // namespace

CharacterStateHookRun* CharacterStateHookRun::sharedInstance() {
    static CharacterStateHookRun instance;
    return &instance;
}

CharacterStateHookRun::CharacterStateHookRun() : VRKState(kStateId) {}

void CharacterStateHookRun::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->runSpeed *= railRate();
    runner->playAnimationAtOnce(kCatch);
}

void CharacterStateHookRun::exit(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->railMover = nullptr;
    // The same divisor undoes enter's multiply: 300 × 1.5 = 450, and 450 / 1.5 = 300.
    runner->runSpeed /= railRate();
}

void CharacterStateHookRun::execute(VRKStateMain* owner, float dt) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    // The hook carries the runner: no gravity.
    runner->airborne = false;
    // Set on every frame, so the ride loop stays queued for as long as the state lasts.
    runner->queuedLoopAnimationCode = kRide;
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    const TWLCharacterTuning& tuning = getCharacterTuning();
    // The climb is railUpSpeed × dt while below the limit, so the last step can overshoot. With
    // limit 200, y 198, speed 100 and dt 0.05, y becomes 203.
    if (runner->position->point.y < tuning.railHeightLimit) {
        runner->position->point.y += dt * tuning.railUpSpeed;
    }
}

}  // namespace VRKLibrary
