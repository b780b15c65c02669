/*
 * The hook-reach state. Enter plays and loops the reach and launches the runner with the double
 * jump's speed and the tuning gravity. execute hands over to the hook-fail state once the runner
 * is falling below 300. Nothing here catches the hook, and exit does nothing.
 */
#include "game/runner/CharacterStateHookTry.h"

#include "game/runner/CharacterStateHookFail.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kHookTryReach = 13;
// Falling below this height the hook is missed.
constexpr float kMissHeight = 300.0f;

}  // namespace

CharacterStateHookTry* CharacterStateHookTry::sharedInstance() {
    static CharacterStateHookTry instance;
    return &instance;
}

CharacterStateHookTry::CharacterStateHookTry() : VRKState(kStateId) {}

void CharacterStateHookTry::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kHookTryReach);
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kHookTryReach;
    const TWLCharacterTuning& tuning = getCharacterTuning();
    // The same launch as the double jump, so the reach rises just as high.
    runner->verticalSpeed = tuning.doubleJumpSpeed;
    runner->gravity = tuning.gravity;
    runner->airborne = true;
}

void CharacterStateHookTry::exit(VRKStateMain*) {}

void CharacterStateHookTry::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    // Both tests are needed. At y 250, speed 100 goes on rising, while speed -10 fails, so a leap
    // starting low is not failed at once.
    if (runner != nullptr && runner->verticalSpeed < 0.0f && runner->position->point.y < kMissHeight) {
        runner->changeState(CharacterStateHookFail::sharedInstance());
    }
}

}  // namespace VRKLibrary
