/*
 * Builds a slide obstacle at the tuning's slide height, standing on its bottom centre with the
 * slide box. It marks the slide convertible and checks a hit as an obstacle that a sliding runner
 * avoids.
 */
#include "game/course/PlatformSlide.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformSlide::PlatformSlide(engine::GESpriteFrame* frame, float x) : TWLPlatform(kKindSlide, frame, x) {
    TWLPlatformTuning* tuning = TWLPlatformTuning::getInstance();
    setPosition(x, tuning->slideY());
    setAnchorPoint(0.5f, 0.0f);
    setCollisionBox(tuning->slideBox());
    convertible = true;
}

PlatformSlide::~PlatformSlide() = default;

bool PlatformSlide::checkHit(TWLCourseRunner* runner) {
    return checkObstacleHit(runner, true);
}

}  // namespace VRKLibrary
