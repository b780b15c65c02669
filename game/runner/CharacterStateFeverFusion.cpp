/*
 * The fusion state that follows the fever leap. Enter plays the fusion picture with flight queued
 * after it, starts the pet's fusion and adds an endless fever trail ahead of the runner. execute
 * switches to fever normal as soon as flight is the current animation.
 */
#include "game/runner/CharacterStateFeverFusion.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterStateFeverNormal.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLEffectManager.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

namespace {

constexpr int kFusion = 28;
constexpr int kFlight = 29;
constexpr float kTrailAhead = 100.0f;

}  // namespace

CharacterStateFeverFusion* CharacterStateFeverFusion::sharedInstance() {
    static CharacterStateFeverFusion instance;
    return &instance;
}

CharacterStateFeverFusion::CharacterStateFeverFusion() : VRKState(kStateId) {}

void CharacterStateFeverFusion::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kFusion);
    // With kFlight queued as both the once and the loop code, the end of kFusion becomes the
    // signal execute waits for.
    runner->queuedOnceAnimationCode = kFlight;
    runner->queuedLoopAnimationCode = kFlight;
    if (runner->pet != nullptr) {
        runner->pet->startFeverFusion();
    }
    const engine::GEPoint& at = runner->position->point;
    // The trail is endless; CharacterStateFeverEnd's enter removes it by type. A runner at (40,
    // 120) puts it at (140, 120).
    TWLEffectManager::sharedManager()->addEffect(TWLCharacter::kEffectFeverTrail,
                                                 engine::GEPoint(at.x + kTrailAhead, at.y), TWLEffect::kEndless);
}

void CharacterStateFeverFusion::exit(VRKStateMain*) {}

void CharacterStateFeverFusion::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    // Fusion lasts exactly as long as its picture, not a set time.
    if (runner != nullptr && runner->currentAnimationCode == kFlight) {
        runner->changeState(TWLCharacterStateFeverNormal::sharedInstance());
    }
}

}  // namespace VRKLibrary
