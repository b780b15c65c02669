#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A red ball that flies at one of the jelly lines 1, 5, 9, ... and drifts
// slowly toward the runner; a sliding runner passes under it like a slide.
class PlatformFireBall : public TWLPlatform {
public:
    // Units per second toward the runner.
    static constexpr float kDriftSpeed = 10.0f;

    PlatformFireBall(engine::GESpriteFrame* frame, float x);
    ~PlatformFireBall() override;

    void fixedUpdate(float dt) override;
    // Moves the ball, its box and its sprite together.
    void frameUpdate(float dt) override;
    bool checkHit(TWLCourseRunner* runner) override;
};

}  // namespace VRKLibrary
