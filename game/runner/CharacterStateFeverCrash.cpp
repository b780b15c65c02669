#include "game/runner/CharacterStateFeverCrash.h"

#include "game/foundation/VRKGESprite.h"
#include "game/runner/CharacterStateFeverEnd.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterStateFeverNormal.h"
#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

namespace {

constexpr int kTumble = 30;

}  // namespace

CharacterStateFeverCrash* CharacterStateFeverCrash::sharedInstance() {
    static CharacterStateFeverCrash instance;
    return &instance;
}

CharacterStateFeverCrash::CharacterStateFeverCrash() : VRKState(kStateId) {}

void CharacterStateFeverCrash::enter(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kTumble);
        runner->queuedLoopAnimationCode = TWLActiveObject::kNoAnimation;
    }
}

void CharacterStateFeverCrash::exit(VRKStateMain*) {}

void CharacterStateFeverCrash::execute(VRKStateMain* owner, float) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    // The tumble drops the moves queued behind it, but not the fever's end:
    // a fever that ended as the runner crashed must still take it down and
    // back, or the run waits for that return for ever.
    runner->clearQueuedStates();
    if (!TWLRunnerServices::getInstance()->getPlayData()->isFeverMode()) {
        runner->changeState(CharacterStateFeverEnd::sharedInstance());
        return;
    }
    VRKGESprite* sprite = runner->getSprite();
    // A tumble that could not be shown is over at once.
    if (sprite == nullptr || sprite->animation == nullptr || sprite->finished) {
        runner->changeState(TWLCharacterStateFeverNormal::sharedInstance());
    }
}

}  // namespace VRKLibrary
