/*
 * Runs the floor jump for every runner through one shared state object that keeps no data of its
 * own, so all jump state lives on the TWLCharacter the owner resolves to. Entering plays and loops
 * the jump animation and sets the runner's upward speed, gravity and airborne flag from the
 * character tuning; leaving plays the jump's end animation.
 */
#include "game/runner/CharacterStateJump.h"

#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kJump = 4;
constexpr int kJumpEnd = 5;

}  // namespace

CharacterStateJump* CharacterStateJump::sharedInstance() {
    static CharacterStateJump instance;
    return &instance;
}

CharacterStateJump::CharacterStateJump() : VRKState(kStateId) {}

void CharacterStateJump::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    // An owner that resolves to no character is left untouched.
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kJump);
    // With no one-shot animation queued, the jump animation stays as the loop.
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kJump;
    const TWLCharacterTuning& tuning = getCharacterTuning();
    runner->verticalSpeed = tuning.jumpSpeed;
    runner->gravity = tuning.gravity;
    runner->airborne = true;
    // A giant runner plays a fixed effect in place of its own jump sound.
    if (runner->giant) {
        TWLSimpleSoundManager::getInstance()->playEffect("Char_Jump_Gigantic", false);
    } else {
        runner->playJumpSound();
    }
}

void CharacterStateJump::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kJumpEnd);
    }
}

void CharacterStateJump::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
