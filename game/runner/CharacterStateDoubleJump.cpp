/*
 * The double-jump state. Enter plays the leap and restarts vertical motion with the tuning's
 * doubleJumpSpeed and gravity. execute queues the falling picture once the drop is fast enough,
 * and exit plays the landing. The protected constructor takes an id, so a subclass can reuse the
 * behaviour under another state id.
 */
#include "game/runner/CharacterStateDoubleJump.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kLeap = 9;
constexpr int kAirborne = 10;
constexpr int kFalling = 11;
constexpr int kLanding = 12;
// Falling faster than this shows the fall.
constexpr float kFallingSpeed = -200.0f;

}  // namespace

CharacterStateDoubleJump* CharacterStateDoubleJump::sharedInstance() {
    static CharacterStateDoubleJump instance;
    return &instance;
}

CharacterStateDoubleJump::CharacterStateDoubleJump(int stateId) : VRKState(stateId) {}

void CharacterStateDoubleJump::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kLeap);
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kAirborne;
    const TWLCharacterTuning& tuning = getCharacterTuning();
    // The speed is set, not added, so every double jump starts at the same upward speed whatever
    // the runner was doing before.
    runner->verticalSpeed = tuning.doubleJumpSpeed;
    runner->gravity = tuning.gravity;
    runner->airborne = true;
    runner->playJumpSound();
}

void CharacterStateDoubleJump::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kLanding);
    }
}

void CharacterStateDoubleJump::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    // The test is strict: at -150 the airborne loop stays, at -250 kFalling is queued, and it is
    // queued again on each such frame.
    if (runner != nullptr && runner->verticalSpeed < kFallingSpeed) {
        runner->queuedOnceAnimationCode = kFalling;
    }
}

}  // namespace VRKLibrary
