#pragma once

#include "engine/core/GERect.h"
#include "game/foundation/VRKCollisionObject.h"

namespace engine {
class GESpriteFrame;
}

namespace VRKLibrary {

class TWLCourseRunner;
class VRKGESprite;

// One piece of the course, laid in a 60-unit column: a sprite, a kind, a
// collision box and a test against the runner each frame that decides what
// touching it means. The platform manager owns it.
class TWLPlatform : public VRKCollisionObject {
public:
    // Kind numbers. The fire ball carries the slide's, so every test by kind
    // treats it as a slide.
    static constexpr int kKindFloor = 0;
    static constexpr int kKindSmallSpike = 1;
    static constexpr int kKindLargeSpike = 2;
    static constexpr int kKindSlide = 3;
    static constexpr int kKindRailStart = 4;
    static constexpr int kKindRailMiddle = 5;
    static constexpr int kKindRailEnd = 6;
    static constexpr int kKindRailMover = 7;
    static constexpr int kKindFeverBlock = 8;
    // Object ids: every platform but the rail mover, and the rail mover.
    static constexpr int kObjectId = 2;
    static constexpr int kRailMoverObjectId = 3;
    static constexpr int kRailMoverTag = 120;

    // Shows the frame when there is one (a missing frame gives a platform
    // without image and with its full box), at (x, 0).
    TWLPlatform(int kind, engine::GESpriteFrame* frame, float x);
    ~TWLPlatform() override;

    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;

    // True when the platform took effect on the runner this frame.
    virtual bool checkHit(TWLCourseRunner* runner) = 0;
    // Asks for the tutorial tip of this kind while the runner is 150 to 210
    // units before the platform.
    virtual bool checkTutorialTrigger(TWLCourseRunner* runner);
    // The reaction of a struck obstacle to the runner's outcome: 1 hides it,
    // 2 knocks it a little way, 3 flings it far; anything else shows nothing.
    virtual void playHitReaction(int outcome);

    VRKGESprite* getSprite() const;
    float getX() const;
    float getY() const;

    int kind;
    // Set once the platform took effect (an obstacle struck, the hook
    // caught); a hit platform is left out of the tests.
    bool hit = false;
    // The coin transformation turns it into jellies.
    bool convertible = false;

protected:
    // The runner's current state, or the first one waiting, is the crash or the revive.
    static bool isRunnerDown(TWLCourseRunner* runner);
    // The current state is the slide.
    static bool isRunnerSliding(TWLCourseRunner* runner);

    // The strike test of the obstacles; a sliding runner passes under the
    // ones that let it.
    bool checkObstacleHit(TWLCourseRunner* runner, bool passWhileSliding);
    // Moves the record and the sprite.
    void setPosition(float x, float y);
    void setAnchorPoint(float x, float y);
    // The box (offset from the position, and size), in the record and its scaled copy.
    void setCollisionBox(const engine::GERect& box);
};

}  // namespace VRKLibrary
