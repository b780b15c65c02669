/*
 * Builds a floor piece anchored at its top centre with the tuning's fixed floor box; its checkHit
 * reports no hit for any runner.
 */
#include "game/course/PlatformFloor.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformFloor::PlatformFloor(engine::GESpriteFrame* frame, float x) : TWLPlatform(kKindFloor, frame, x) {
    setAnchorPoint(0.5f, 1.0f);
    const float* box = TWLPlatformTuning::kFloorBox;
    setCollisionBox(engine::GERect(box[0], box[1], box[2], box[3]));
}

PlatformFloor::~PlatformFloor() = default;

bool PlatformFloor::checkHit(TWLCourseRunner*) {
    return false;
}

}  // namespace VRKLibrary
