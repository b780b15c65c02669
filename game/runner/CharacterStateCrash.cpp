/*
 * The crash state, with one instance that every runner shares. Entering plays the fall once and
 * then loops the down pose, and leaving plays the get-up. execute does nothing, so the state ends
 * only when it is changed from outside.
 */
#include "game/runner/CharacterStateCrash.h"

#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr int kFall = 20;
constexpr int kDown = 21;
constexpr int kGetUp = 22;

}  // namespace

CharacterStateCrash* CharacterStateCrash::sharedInstance() {
    static CharacterStateCrash instance;
    return &instance;
}

CharacterStateCrash::CharacterStateCrash() : VRKState(kStateId) {}

void CharacterStateCrash::onRequested(VRKStateMain* owner) {
    if (owner != nullptr) {
        owner->clearQueuedStates();
    }
}

void CharacterStateCrash::enter(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kFall);
        // Clearing the once slot leaves kDown as the only follow-up queued after the fall.
        runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
        runner->queuedLoopAnimationCode = kDown;
    }
}

void CharacterStateCrash::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kGetUp);
    }
}

void CharacterStateCrash::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
