#pragma once

#include "game/course/PlatformBaseRail.h"

namespace VRKLibrary {

// The end of a rail: a runner riding a hook lets go when it gets there.
class PlatformRailEnd : public PlatformBaseRail {
public:
    PlatformRailEnd(engine::GESpriteFrame* frame, float x);
    ~PlatformRailEnd() override;

    // Asks the riding runner to fall from the hook every frame it touches
    // the end, until it no longer rides one; a runner on foot is left alone.
    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
