/*
 * Builds a small spike standing on its bottom centre, with the tuning's small-spike box. It marks
 * the spike convertible and reports a hit as an obstacle crash that sliding does not avoid.
 */
#include "game/course/PlatformSmallSpike.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformSmallSpike::PlatformSmallSpike(engine::GESpriteFrame* frame, float x) : TWLPlatform(kKindSmallSpike, frame, x) {
    setAnchorPoint(0.5f, 0.0f);
    setCollisionBox(TWLPlatformTuning::getInstance()->smallSpikeBox());
    convertible = true;
}

PlatformSmallSpike::~PlatformSmallSpike() = default;

bool PlatformSmallSpike::checkHit(TWLCourseRunner* runner) {
    return checkObstacleHit(runner, false);
}

}  // namespace VRKLibrary
