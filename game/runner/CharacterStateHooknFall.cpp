/*
 * The state for letting go of the hook. Enter plays the let-go picture, execute keeps the falling
 * picture queued and starts the fall once it shows, and exit plays the landing.
 */
#include "game/runner/CharacterStateHooknFall.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kLetGo = 16;
constexpr int kHooknFallFalling = 17;
constexpr int kHooknFallLanding = 18;

}  // namespace

CharacterStateHooknFall* CharacterStateHooknFall::sharedInstance() {
    static CharacterStateHooknFall instance;
    return &instance;
}

CharacterStateHooknFall::CharacterStateHooknFall() : VRKState(kStateId) {}

void CharacterStateHooknFall::enter(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kLetGo);
    }
}

void CharacterStateHooknFall::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kHooknFallLanding);
    }
}

void CharacterStateHooknFall::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    // Queued again every frame, so kHooknFallFalling stays next after the let-go picture.
    runner->queuedOnceAnimationCode = kHooknFallFalling;
    // The fall begins with its picture.
    if (runner->currentAnimationCode == kHooknFallFalling && !runner->airborne) {
        // The airborne test makes the fall start from speed 0 only once, rather than resetting the
        // speed on every frame of the falling picture.
        runner->airborne = true;
        runner->verticalSpeed = 0.0f;
        runner->gravity = getCharacterTuning().gravity;
    }
}

}  // namespace VRKLibrary
