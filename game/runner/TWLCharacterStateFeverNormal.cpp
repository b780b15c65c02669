/*
 * Runs a runner through fever flight with no button held, as the one shared state object. On entry
 * it marks the runner airborne, sets the fever gravity, plays the flight animation at once and
 * queues it as the loop, and starts the pet's fever flight when there is a pet. Each step then
 * sets the vertical speed to the tuned fever down speed. An owner that is not a runner is ignored,
 * and exit changes nothing.
 */
#include "game/runner/TWLCharacterStateFeverNormal.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

namespace {

constexpr int kFlight = 29;

}  // namespace

TWLCharacterStateFeverNormal* TWLCharacterStateFeverNormal::sharedInstance() {
    static TWLCharacterStateFeverNormal instance;
    return &instance;
}

TWLCharacterStateFeverNormal::TWLCharacterStateFeverNormal() : VRKState(kStateId) {}

void TWLCharacterStateFeverNormal::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->airborne = true;
    runner->gravity = getCharacterTuning().feverGravity;
    runner->playAnimationAtOnce(kFlight);
    runner->queuedLoopAnimationCode = kFlight;
    if (runner->pet != nullptr) {
        runner->pet->startFeverFlight();
    }
}

void TWLCharacterStateFeverNormal::exit(VRKStateMain*) {}

void TWLCharacterStateFeverNormal::execute(VRKStateMain* owner, float) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        // The fever gravity acts only between steps.
        runner->verticalSpeed = getCharacterTuning().feverDownSpeed;
    }
}

}  // namespace VRKLibrary
