#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A small spike to jump over.
class PlatformSmallSpike : public TWLPlatform {
public:
    PlatformSmallSpike(engine::GESpriteFrame* frame, float x);
    ~PlatformSmallSpike() override;

    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
