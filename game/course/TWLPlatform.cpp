/*
 * Gives every course platform its shared behaviour: a sprite node placed at (x, 0) with a position
 * record that the collision tests read, setters that keep record and sprite in step, and the tests
 * that subclasses call from checkHit. checkObstacleHit skips a platform already hit, a runner that
 * is down or immortal, and optionally a sliding one, then asks the runner for an outcome and plays
 * the matching reaction on the sprite. checkTutorialTrigger asks the course hooks for a tip while
 * the runner is within a set distance before the platform.
 */
#include "game/course/TWLPlatform.h"

#include "engine/render/GEJumpBy.h"
#include "engine/render/GERotateBy.h"
#include "engine/render/GERotateTo.h"
#include "engine/render/GESpawn.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLCourseServices.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKState.h"
#include "game/foundation/VRKStateMain.h"

namespace VRKLibrary {

namespace {

// Tip type passed to the hooks for every platform; the platform's kind goes with it.
constexpr int kTipTypePlatform = 1;
// Window, in course units, for the platform's x ahead of the runner's body; e.g. a platform at
// 1000 with the runner at 820 gives 180, inside it.
constexpr float kTipNearest = 150.0f;
constexpr float kTipFarthest = 210.0f;
// Duration in seconds of both parts of each hit reaction.
constexpr float kReactionTime = 0.5f;

// A null state, with nothing current or nothing queued, never matches.
bool isState(VRKState* state, int stateId) {
    return state != nullptr && state->getStateId() == stateId;
}

}  // namespace

TWLPlatform::TWLPlatform(int platformKind, engine::GESpriteFrame* frame, float x)
    : VRKCollisionObject(kObjectId), kind(platformKind) {
    collidable = true;
    // The record must exist before setPosition writes into it; the sprite then mirrors the record.
    position = std::make_unique<VRKBasePosition>();
    VRKGESprite* sprite = VRKGESprite::create();
    setNode(sprite);
    if (frame != nullptr) {
        sprite->setDisplayFrame(frame);
    }
    setPosition(x, 0.0f);
}

TWLPlatform::~TWLPlatform() = default;

// Does nothing for a plain platform; subclasses may override both updates.
void TWLPlatform::fixedUpdate(float) {}

void TWLPlatform::frameUpdate(float) {}

VRKGESprite* TWLPlatform::getSprite() const {
    return static_cast<VRKGESprite*>(getNode());
}

float TWLPlatform::getX() const {
    return position->point.x;
}

float TWLPlatform::getY() const {
    return position->point.y;
}

void TWLPlatform::setPosition(float x, float y) {
    position->point = engine::GEPoint(x, y);
    getSprite()->setPosition(position->point);
}

void TWLPlatform::setAnchorPoint(float x, float y) {
    getSprite()->setAnchorPoint(engine::GEPoint(x, y));
}

void TWLPlatform::setCollisionBox(const engine::GERect& box) {
    position->bounds = box;
    // The scaled box multiplies offset and size by the record's scale on each axis; e.g. box (0,
    // 0, 60, 40) with scaleX 2 and scaleY 1 gives (0, 0, 120, 40), while bounds keep the unscaled
    // box.
    position->collisionBox = engine::GERect(box.origin.x * position->scaleX, box.origin.y * position->scaleY,
                                            box.size.width * position->scaleX, box.size.height * position->scaleY);
}

bool TWLPlatform::isRunnerDown(TWLCourseRunner* runner) {
    VRKStateMain* states = runner->getStateMachine();
    if (states == nullptr) {
        return false;
    }
    // The queued state counts too, so a crash already requested but not yet entered still makes
    // the runner down and the test returns false.
    for (VRKState* state : {states->getCurrentState(), states->getQueuedState()}) {
        if (isState(state, TWLCourseRunner::kStateCrash) || isState(state, TWLCourseRunner::kStateRevive)) {
            return true;
        }
    }
    return false;
}

bool TWLPlatform::isRunnerSliding(TWLCourseRunner* runner) {
    VRKStateMain* states = runner->getStateMachine();
    return states != nullptr && isState(states->getCurrentState(), TWLCourseRunner::kStateSlide);
}

bool TWLPlatform::checkObstacleHit(TWLCourseRunner* runner, bool passWhileSliding) {
    // A platform already hit returns before the runner is consulted, so each obstacle strikes at
    // most once.
    if (hit || runner == nullptr || isRunnerDown(runner) || runner->isImmortal()) {
        return false;
    }
    if (passWhileSliding && isRunnerSliding(runner)) {
        return false;
    }
    if (!intersects(runner->getRunnerObject(), false)) {
        return false;
    }
    const int outcome = runner->hitObstacle(this, false);
    // Set after the runner reacts, so this platform is left out of every later test.
    hit = true;
    playHitReaction(outcome);
    return true;
}

bool TWLPlatform::checkTutorialTrigger(TWLCourseRunner* runner) {
    // Beyond the strike test's conditions, a boosted or gigantic runner gets no tip either.
    if (hit || runner == nullptr || isRunnerDown(runner) || runner->isImmortal() || runner->isInvincibleBoost() ||
        runner->isGigantic()) {
        return false;
    }
    VRKCollisionObject* body = runner->getRunnerObject();
    if (body == nullptr || !body->position) {
        return false;
    }
    // Positive when the platform lies ahead of the runner's body.
    const float ahead = getX() - body->position->point.x;
    if (ahead < kTipNearest || ahead > kTipFarthest) {
        return false;
    }
    // The hook's answer is returned as is; the manager's frame loop ignores it.
    return TWLCourseServices::getInstance()->getHooks()->showTutorialTip(kTipTypePlatform, kind, 1, this);
}

void TWLPlatform::playHitReaction(int outcome) {
    VRKGESprite* sprite = getSprite();
    switch (outcome) {
        case TWLCourseRunner::kReactionHide:
            sprite->setVisible(false);
            break;
        case TWLCourseRunner::kReactionKnocked:
            // Knocked: one 20-unit hop ending 90 units on and 50 down, turning to upside down,
            // both over half a second.
            sprite->runAction(engine::GESpawn::create(
                engine::GEJumpBy::create(kReactionTime, engine::GEPoint(90.0f, -50.0f), 20.0f, 1),
                engine::GERotateTo::create(kReactionTime, 180.0f)));
            break;
        case TWLCourseRunner::kReactionFlung:
            // Flung: one 150-unit-high jump ending 800 units on, spinning 900 degrees, two and a
            // half turns, on the way.
            sprite->runAction(engine::GESpawn::create(
                engine::GEJumpBy::create(kReactionTime, engine::GEPoint(800.0f, -50.0f), 150.0f, 1),
                engine::GERotateBy::create(kReactionTime, 900.0f)));
            break;
        default:
            break;
    }
}

}  // namespace VRKLibrary
