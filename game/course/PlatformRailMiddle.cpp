/*
 * Builds a middle rail piece with an empty collision box and a checkHit that answers false for any
 * runner.
 */
#include "game/course/PlatformRailMiddle.h"

namespace VRKLibrary {

PlatformRailMiddle::PlatformRailMiddle(engine::GESpriteFrame* frame, float x) : PlatformBaseRail(kKindRailMiddle, frame, x) {
    setCollisionBox(engine::GERect());
}

PlatformRailMiddle::~PlatformRailMiddle() = default;

bool PlatformRailMiddle::checkHit(TWLCourseRunner*) {
    return false;
}

}  // namespace VRKLibrary
