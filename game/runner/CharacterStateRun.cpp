#include "game/runner/CharacterStateRun.h"

#include "game/runner/TWLCharacter.h"

namespace VRKLibrary {

namespace {

constexpr int kRun = 1;
constexpr int kBoostRun = 2;

}  // namespace

CharacterStateRun* CharacterStateRun::sharedInstance() {
    static CharacterStateRun instance;
    return &instance;
}

CharacterStateRun::CharacterStateRun() : VRKState(kStateId) {}

void CharacterStateRun::enter(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
        runner->queuedLoopAnimationCode = kRun;
    }
}

void CharacterStateRun::exit(VRKStateMain*) {}

void CharacterStateRun::execute(VRKStateMain* owner, float) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        // Only a finished animation starts the loop again, so setting it each step restarts nothing.
        runner->queuedLoopAnimationCode = runner->boosting ? kBoostRun : kRun;
    }
}

}  // namespace VRKLibrary
