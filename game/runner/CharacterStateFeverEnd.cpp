/*
 * The state that ends fever. Enter starts a slow sink under a third of the tuning gravity and
 * removes the fever trail. execute moves the runner itself each frame, lifts it to the top of the
 * window once its picture has sunk past kGoneBelow, and hands it to the run state when it comes
 * back down to 0. exit restores full gravity and the pet's usual mode.
 */
#include "game/runner/CharacterStateFeverEnd.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "game/runner/CharacterStateRun.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/runner/TWLEffectManager.h"
#include "game/runner/TWLRunnerPet.h"

namespace VRKLibrary {

namespace {

constexpr int kSink = 32;
constexpr int kSinkLoop = 33;
// The runner sinks at a third of the normal gravity.
constexpr float kGravityShare = 3.0f;
// Once the top of its picture is this far below the screen, it drops in from the top.
constexpr float kGoneBelow = -150.0f;

// The world y of the top of the runner's picture.
float pictureTop(engine::GENode* sprite) {
    // Top edge in the parent's space: a sprite 100 high at y 50 with anchor 0.5 has its top at 50
    // + 100 × 0.5 = 100.
    const float top = sprite->getPositionY() + sprite->getContentSize().height * (1.0f - sprite->getAnchorPoint().y);
    engine::GENode* parent = sprite->getParent();
    // With no parent, the local top is used as the world value.
    if (parent == nullptr) {
        return top;
    }
    return parent->convertToWorldSpace(engine::GEPoint(sprite->getPositionX(), top)).y;
}

}  // namespace

CharacterStateFeverEnd* CharacterStateFeverEnd::sharedInstance() {
    static CharacterStateFeverEnd instance;
    return &instance;
}

CharacterStateFeverEnd::CharacterStateFeverEnd() : VRKState(kStateId) {}

void CharacterStateFeverEnd::enter(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    runner->clearQueuedStates();
    runner->playAnimationAtOnce(kSink);
    runner->queuedLoopAnimationCode = kSinkLoop;
    // The state moves the runner by itself.
    runner->airborne = false;
    // With a tuning gravity of 900, the sink uses 300.
    runner->gravity = getCharacterTuning().gravity / kGravityShare;
    runner->verticalSpeed = 0.0f;
    // The flag lives in the one shared instance, so every fever end clears it first.
    reappeared = false;
    if (runner->pet != nullptr) {
        runner->pet->startFeverEnd();
    }
    TWLEffectManager::sharedManager()->removeEffectsOfType(TWLCharacter::kEffectFeverTrail);
}

void CharacterStateFeverEnd::exit(VRKStateMain* owner) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    // Hands vertical motion back to full gravity and to the airborne flag that enter cleared.
    runner->airborne = true;
    runner->gravity = getCharacterTuning().gravity;
    runner->verticalSpeed = 0.0f;
    if (runner->pet == nullptr) {
        return;
    }
    if (runner->pet->isMagnetAura()) {
        runner->pet->startMagnetic();
    } else {
        runner->pet->startFollowing();
    }
}

void CharacterStateFeverEnd::execute(VRKStateMain* owner, float dt) {
    TWLCharacter* runner = TWLCharacter::fromOwner(owner);
    if (runner == nullptr) {
        return;
    }
    const float v = runner->verticalSpeed;
    const float g = runner->gravity;
    float& y = runner->position->point.y;
    // The position uses the speed from before this frame. For example, v 0, g 300 and dt 0.1 move
    // y by -1.5 and leave the speed at -30.
    runner->verticalSpeed = v - g * dt;
    y = y + v * dt - g * dt * dt / 2.0f;
    engine::GENode* sprite = runner->getNode();
    // Once the picture is fully out of view below, y jumps to the window height with zero speed
    // and falls from there.
    if (sprite != nullptr && pictureTop(sprite) < kGoneBelow) {
        y = engine::GEDirector::sharedDirector()->getWinSize().height;
        runner->verticalSpeed = 0.0f;
        reappeared = true;
    }
    // y below 0 counts only after the drop from the top, so the first sink below 0 does not end
    // the state.
    if (reappeared && y < 0.0f) {
        y = 0.0f;
        runner->changeState(CharacterStateRun::sharedInstance());
    }
}

}  // namespace VRKLibrary
