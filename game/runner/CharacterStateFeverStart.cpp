/*
 * The leap into fever. Enter launches the runner at 350 with gravity 300 and readies the pet.
 * execute caps the rise at 210 under a heavy pull, and once the runner falls below 100 it stops
 * all vertical motion and moves to fusion.
 */
#include "game/runner/CharacterStateFeverStart.h"

#include "game/runner/CharacterStateFeverFusion.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

namespace {

constexpr int kFeverStartLeap = 25;
constexpr int kLeapTurn = 26;
constexpr int kLeapLoop = 27;
constexpr float kLeapSpeed = 350.0f;
constexpr float kLeapGravity = 300.0f;
// Held at the ceiling, the runner is pulled down hard.
constexpr float kCeilingGravity = 1200.0f;
constexpr float kFeverStartCeiling = 210.0f;
constexpr float kSettleHeight = 100.0f;

}  // namespace

CharacterStateFeverStart* CharacterStateFeverStart::sharedInstance() {
    static CharacterStateFeverStart instance;
    return &instance;
}

CharacterStateFeverStart::CharacterStateFeverStart() : VRKState(kStateId) {}

void CharacterStateFeverStart::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kFeverStartLeap);
    runner->queuedOnceAnimationCode = kLeapTurn;
    runner->queuedLoopAnimationCode = kLeapLoop;
    runner->verticalSpeed = kLeapSpeed;
    runner->gravity = kLeapGravity;
    runner->airborne = true;
    if (runner->pet != nullptr) {
        runner->pet->startFeverReady();
    }
}

void CharacterStateFeverStart::exit(VRKStateMain*) {}

void CharacterStateFeverStart::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    float& y = runner->position->point.y;
    // Above 210, y is pinned and the pull rises to 1200, which ends an upward speed of 100 in
    // about a twelfth of a second instead of a third.
    if (y > kFeverStartCeiling) {
        runner->gravity = kCeilingGravity;
        y = kFeverStartCeiling;
    } else {
        // Below the ceiling, the leap's own gravity comes back each frame.
        runner->gravity = kLeapGravity;
    }
    // The falling check keeps a leap that starts below 100 from ending before it rises.
    if (runner->verticalSpeed < 0.0f && y < kSettleHeight) {
        runner->airborne = false;
        runner->gravity = 0.0f;
        runner->verticalSpeed = 0.0f;
        // With airborne off and zero gravity and speed, the runner stays where it is for the
        // fusion.
        runner->changeState(CharacterStateFeverFusion::sharedInstance());
    }
}

}  // namespace VRKLibrary
