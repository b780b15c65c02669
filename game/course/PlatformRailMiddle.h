#pragma once

#include "game/course/PlatformBaseRail.h"

namespace VRKLibrary {

// A piece of rail between its start and its end.
class PlatformRailMiddle : public PlatformBaseRail {
public:
    PlatformRailMiddle(engine::GESpriteFrame* frame, float x);
    ~PlatformRailMiddle() override;

    // Never takes effect: the runner rides the hook, not the rail.
    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
