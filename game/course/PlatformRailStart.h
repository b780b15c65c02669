#pragma once

#include "game/course/PlatformBaseRail.h"

namespace VRKLibrary {

// Where a rail begins; its hook hangs in the same column.
class PlatformRailStart : public PlatformBaseRail {
public:
    PlatformRailStart(engine::GESpriteFrame* frame, float x);
    ~PlatformRailStart() override;

    // Never takes effect: the runner rides the hook, not the rail.
    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
