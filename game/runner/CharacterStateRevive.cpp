/*
 * Runs the revive in two timed phases on one shared state object. First the down animation plays
 * for a second; then the rising animation plays for half a second and energy is refilled; then the
 * runner goes back to running and becomes immortal. execute counts the timers down by each step's
 * dt. Because the timers are fields of the shared instance, every runner in this state uses the
 * same pair.
 */
#include "game/runner/CharacterStateRevive.h"

#include "game/runner/CharacterStateRun.h"
#include "game/runner/RunnerPlayDataSource.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

namespace {

constexpr int kReviveDown = 22;
constexpr int kRising = 23;
constexpr int kUp = 24;
// Sums of 1/60 s steps drift from whole seconds; a phase left with less than this is over.
constexpr float kRoundingSlack = 1.0e-4f;

}  // namespace

CharacterStateRevive* CharacterStateRevive::sharedInstance() {
    static CharacterStateRevive instance;
    return &instance;
}

CharacterStateRevive::CharacterStateRevive() : VRKState(kStateId) {}

void CharacterStateRevive::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kReviveDown);
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kReviveDown;
    // Entering starts the first phase and turns off the second, so a revive begun again restarts
    // from the top.
    firstTimer = kFirstPhaseTime;
    secondTimer = kTimerOff;
}

void CharacterStateRevive::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kReviveDown);
    }
}

void CharacterStateRevive::execute(VRKStateMain* owner, float dt) {
    if (firstTimer > 0.0f) {
        firstTimer -= dt;
        // Sixty 1/60 s steps off kFirstPhaseTime 1.0 may leave about 1e-6 rather than 0. The slack
        // ends the phase on that step instead of one step later.
        if (firstTimer <= kRoundingSlack) {
            firstTimer = 0.0f;
            onFirstPhaseEnd(owner);
        }
    }
    // When the first phase ends in this same call, the second timer has just been set and loses
    // this step's dt at once.
    if (secondTimer > 0.0f) {
        secondTimer -= dt;
        if (secondTimer <= kRoundingSlack) {
            secondTimer = 0.0f;
            onSecondPhaseEnd(owner);
        }
    }
}

void CharacterStateRevive::onFirstPhaseEnd(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kRising);
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kUp;
    firstTimer = kTimerOff;
    secondTimer = kSecondPhaseTime;
    // The rescue refills that share of the maximum, whole units only.
    RunnerPlayDataSource* play = TWLRunnerServices::getInstance()->getPlayData();
    // The ability value is in thousandths. A value of 300 gives a share of 0.3, and with a maximum
    // of 1000 the runner is given 300 energy.
    const double share = static_cast<double>(play->getAbilityValue(TWLCharacter::kAbilityRescueEnergy, 0)) * 0.001;
    play->addEnergy(TWLCharacter::wholePart(share * static_cast<double>(play->getMaxEnergy())), false);
}

void CharacterStateRevive::onSecondPhaseEnd(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->changeState(CharacterStateRun::sharedInstance());
    runner->startImmortality(0.0f);
}

}  // namespace VRKLibrary
