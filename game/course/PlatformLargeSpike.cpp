/*
 * Builds a large spike standing on its bottom centre, with the tuning's large-spike box. It marks
 * the spike convertible and reports a hit as an obstacle crash that sliding does not avoid.
 */
#include "game/course/PlatformLargeSpike.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformLargeSpike::PlatformLargeSpike(engine::GESpriteFrame* frame, float x) : TWLPlatform(kKindLargeSpike, frame, x) {
    setAnchorPoint(0.5f, 0.0f);
    setCollisionBox(TWLPlatformTuning::getInstance()->largeSpikeBox());
    convertible = true;
}

PlatformLargeSpike::~PlatformLargeSpike() = default;

bool PlatformLargeSpike::checkHit(TWLCourseRunner* runner) {
    return checkObstacleHit(runner, false);
}

}  // namespace VRKLibrary
