/*
 * Builds a fever-course block centred on the given height, with the fixed block box from the
 * tuning. It marks the block convertible and checks a hit as an obstacle crash that sliding does
 * not avoid.
 */
#include "game/course/PlatformFeverBlock.h"

#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformFeverBlock::PlatformFeverBlock(engine::GESpriteFrame* frame, float x, float y)
    : TWLPlatform(kKindFeverBlock, frame, x) {
    setAnchorPoint(0.5f, 0.5f);
    setPosition(x, y);
    const float* box = TWLPlatformTuning::kBlockBox;
    setCollisionBox(engine::GERect(box[0], box[1], box[2], box[3]));
    convertible = true;
}

PlatformFeverBlock::~PlatformFeverBlock() = default;

bool PlatformFeverBlock::checkHit(TWLCourseRunner* runner) {
    return checkObstacleHit(runner, false);
}

}  // namespace VRKLibrary
