#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// An obstacle hanging from above that a sliding runner passes under.
class PlatformSlide : public TWLPlatform {
public:
    PlatformSlide(engine::GESpriteFrame* frame, float x);
    ~PlatformSlide() override;

    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
