/*
 * Builds a rail start with an empty collision box; its checkHit reports no hit for any runner.
 */
#include "game/course/PlatformRailStart.h"

namespace VRKLibrary {

PlatformRailStart::PlatformRailStart(engine::GESpriteFrame* frame, float x) : PlatformBaseRail(kKindRailStart, frame, x) {
    setCollisionBox(engine::GERect());
}

PlatformRailStart::~PlatformRailStart() = default;

bool PlatformRailStart::checkHit(TWLCourseRunner*) {
    return false;
}

}  // namespace VRKLibrary
