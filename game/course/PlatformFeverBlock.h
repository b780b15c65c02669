#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A block of the fever course, at a height the layout gives.
class PlatformFeverBlock : public TWLPlatform {
public:
    PlatformFeverBlock(engine::GESpriteFrame* frame, float x, float y);
    ~PlatformFeverBlock() override;

    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
