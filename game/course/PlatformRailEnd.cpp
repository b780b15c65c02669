/*
 * Gives the rail end the tuning's rail-end box. In checkHit, a runner that rides a hook and
 * touches the end is sent into the hook-and-fall state.
 */
#include "game/course/PlatformRailEnd.h"

#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLPlatformTuning.h"

namespace VRKLibrary {

PlatformRailEnd::PlatformRailEnd(engine::GESpriteFrame* frame, float x) : PlatformBaseRail(kKindRailEnd, frame, x) {
    setCollisionBox(TWLPlatformTuning::getInstance()->railEndBox());
}

PlatformRailEnd::~PlatformRailEnd() = default;

bool PlatformRailEnd::checkHit(TWLCourseRunner* runner) {
    // hit is never set here, so the request is repeated each frame until the runner stops riding.
    if (hit || runner == nullptr || runner->getRiddenMover() == nullptr || isRunnerDown(runner)) {
        return false;
    }
    if (!intersects(runner->getRunnerObject(), false)) {
        return false;
    }
    runner->requestState(TWLCourseRunner::kStateHooknFall);
    return true;
}

}  // namespace VRKLibrary
