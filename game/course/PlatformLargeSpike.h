#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A large spike, for the double jump.
class PlatformLargeSpike : public TWLPlatform {
public:
    PlatformLargeSpike(engine::GESpriteFrame* frame, float x);
    ~PlatformLargeSpike() override;

    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
