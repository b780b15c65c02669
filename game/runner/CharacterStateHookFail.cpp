/*
 * The missed-hook state. Enter plays the reach with the falling loop queued after it, execute
 * starts the fall under tuning gravity, and exit plays the landing.
 */
#include "game/runner/CharacterStateHookFail.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kReach = 13;
constexpr int kHookFailFalling = 19;
constexpr int kHookFailLanding = 18;

}  // namespace

CharacterStateHookFail* CharacterStateHookFail::sharedInstance() {
    static CharacterStateHookFail instance;
    return &instance;
}

CharacterStateHookFail::CharacterStateHookFail() : VRKState(kStateId) {}

void CharacterStateHookFail::enter(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kReach);
        runner->queuedLoopAnimationCode = kHookFailFalling;
    }
}

void CharacterStateHookFail::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kHookFailLanding);
    }
}

void CharacterStateHookFail::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    // A frame with the runner not airborne restarts the fall from speed 0 under full gravity.
    // While the runner stays airborne, frames change nothing, so the speed is not reset mid-fall.
    if (runner != nullptr && !runner->airborne) {
        runner->airborne = true;
        runner->verticalSpeed = 0.0f;
        runner->gravity = getCharacterTuning().gravity;
    }
}

}  // namespace VRKLibrary
