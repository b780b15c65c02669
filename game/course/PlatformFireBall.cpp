/*
 * Builds a red fireball that picks a random jelly line of the form 1 + 4k and flies at that line's
 * height. Each frame it moves left by kDriftSpeed times the frame time. A hit is checked as an
 * obstacle that a sliding runner passes under.
 */
#include "game/course/PlatformFireBall.h"

#include <algorithm>
#include <cstdlib>

#include "game/course/TWLJellyTuning.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

PlatformFireBall::PlatformFireBall(engine::GESpriteFrame* frame, float x) : TWLPlatform(kKindSlide, frame, x) {
    TWLJellyTuning* lines = TWLJellyTuning::getInstance();
    lines->loadJellyTuning(0);
    // Fewer lines than that leave none for the ball (the loader logs it): it flies at line 1.
    const int count = std::max(lines->jellyLineCount, TWLJellyTuning::kMinFireBallLineCount);
    const int slot = std::rand() % (count / 4);
    setPosition(x, lines->lineY(1 + 4 * slot));
    setAnchorPoint(0.5f, 0.5f);
    setCollisionBox(TWLPlatformTuning::getInstance()->fireBallBox());
    getSprite()->setColor(engine::Color3B{255, 0, 0});
    fixedUpdateEnabled = true;
    frameUpdateEnabled = true;
    convertible = true;
}

PlatformFireBall::~PlatformFireBall() = default;

void PlatformFireBall::fixedUpdate(float) {}

// The ball moves left by kDriftSpeed * dt; at dt 0.016 that is 0.16 units a frame.
void PlatformFireBall::frameUpdate(float dt) {
    setPosition(getX() - kDriftSpeed * dt, getY());
}

bool PlatformFireBall::checkHit(TWLCourseRunner* runner) {
    return checkObstacleHit(runner, true);
}

}  // namespace VRKLibrary
