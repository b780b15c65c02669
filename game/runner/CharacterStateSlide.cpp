/*
 * Puts the runner into a slide through one shared state object. Entering plays and loops the slide
 * animation, switches to the tuning's lower slide collision box and plays the slide sound. Leaving
 * plays the slide's end animation and restores the normal box, so exit must run for the runner to
 * stand tall again.
 */
#include "game/runner/CharacterStateSlide.h"

#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"

namespace VRKLibrary {

namespace {

constexpr int kSlide = 7;
constexpr int kSlideEnd = 8;

}  // namespace

CharacterStateSlide* CharacterStateSlide::sharedInstance() {
    static CharacterStateSlide instance;
    return &instance;
}

CharacterStateSlide::CharacterStateSlide() : VRKState(kStateId) {}

void CharacterStateSlide::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->playAnimationAtOnce(kSlide);
    runner->queuedOnceAnimationCode = TWLActiveObject::kNoAnimation;
    runner->queuedLoopAnimationCode = kSlide;
    runner->setBaseCollisionBox(getCharacterTuning().slideColBox);
    runner->playSlideSound();
}

void CharacterStateSlide::exit(VRKStateMain* owner) {
    if (TWLCharacter* runner = TWLCharacter::fromOwner(owner)) {
        runner->playAnimationAtOnce(kSlideEnd);
        runner->setBaseCollisionBox(getCharacterTuning().normalColBox);
    }
}

void CharacterStateSlide::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
