#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A floor the runner stands on (its own physics asks the manager's floor
// test); it never takes effect itself.
class PlatformFloor : public TWLPlatform {
public:
    PlatformFloor(engine::GESpriteFrame* frame, float x);
    ~PlatformFloor() override;

    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
