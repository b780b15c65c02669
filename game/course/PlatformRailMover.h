#pragma once

#include "game/course/PlatformBaseRail.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

// The hook that hangs under a rail on a rope. The runner catches it by
// touching it (outside fever), and while it rides, the runner drags it along
// and the rope follows the runner's height.
//
// The rope is a chain of segment sprites under the body, each a child of the
// one before; only the last one may sit higher than a full segment, so that
// exactly the length needed shows. The hook hangs from the last segment.
class PlatformRailMover : public PlatformBaseRail {
public:
    // The rope ends this far above the runner's position.
    static constexpr float kRunnerHookGap = 33.0f;
    // Drawn above the other platforms.
    static constexpr int kZOrder = 10;

    PlatformRailMover(engine::GESpriteFrame* hookFrame, engine::GESpriteFrame* ropeFrame,
                      engine::GESpriteFrame* bodyFrame, float x);
    ~PlatformRailMover() override;

    // Catches the runner: it must touch the hook outside fever, ride no other
    // hook and not be down; the hook then stays caught.
    bool checkHit(TWLCourseRunner* runner) override;

    // Called by the runner every frame while it rides this hook.
    void followRunner(TWLCourseRunner* runner);
    // The rope grows or shrinks from its last segment.
    void setRopeLength(float length);
    // Hangs segments under parent until length is used up; answers the last
    // node (parent itself when none was made).
    engine::GENode* buildRope(float length, engine::GENode* parent);
    // The last segment of the chain, or the body when there is none.
    engine::GENode* getLastRopeSegment();

    VRKGESprite* getHookSprite() const { return hookSprite; }

    VRKGESprite* hookSprite = nullptr;
    // Not owned by the mover alone: retained while it is held.
    engine::GESpriteFrame* ropeFrame = nullptr;
    float ropeLength = 0.0f;
    float bodyHeight = 0.0f;
    float hookHeight = 0.0f;
    // The untrimmed height of one rope segment; 0 without a rope frame.
    float segmentHeight = 0.0f;

private:
    // Takes the hook off whatever segment holds it.
    void detachHook();
    void addHookTo(engine::GENode* parent);
};

}  // namespace VRKLibrary
