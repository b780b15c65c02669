/*
 * The held-button state in fever flight. Enter plays and loops the rising picture, marks the
 * runner airborne and tells the pet. Each frame either sets the tuning's feverJumpSpeed or holds y
 * at the ceiling; exit does nothing.
 */
#include "game/runner/CharacterStateFeverJump.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

namespace {

constexpr int kRise = 31;
constexpr float kCeiling = 210.0f;

}  // namespace

CharacterStateFeverJump* CharacterStateFeverJump::sharedInstance() {
    static CharacterStateFeverJump instance;
    return &instance;
}

CharacterStateFeverJump::CharacterStateFeverJump() : VRKState(kStateId) {}

void CharacterStateFeverJump::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kRise);
    runner->queuedLoopAnimationCode = kRise;
    runner->airborne = true;
    if (runner->pet != nullptr) {
        runner->pet->startFeverTouchUp();
    }
}

void CharacterStateFeverJump::exit(VRKStateMain*) {}

void CharacterStateFeverJump::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    float& y = runner->position->point.y;
    // The speed is set only below 210. At or above it, y is clamped and the speed is left alone,
    // so y 230 becomes 210.
    if (y < kCeiling) {
        runner->verticalSpeed = getCharacterTuning().feverJumpSpeed;
    } else {
        y = kCeiling;
    }
}

}  // namespace VRKLibrary
