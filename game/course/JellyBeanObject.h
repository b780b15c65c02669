#pragma once

#include "game/course/TWLJellyObject.h"

namespace VRKLibrary {

class TWLCourseEffect;

// A bean (501 to 504; 503 the bear bean), drawn by its upgrade stage. Under
// the bear-bean buff a plain bean (501, 502) coming up ahead of the runner
// lights up and becomes a bear bean a moment later.
class JellyBeanObject : public TWLJellyObject {
public:
    // Ahead of the runner, the window in which beans begin to turn.
    static constexpr float kTransformNearest = 170.0f;
    static constexpr float kTransformFarthest = 320.0f;
    static constexpr float kTransformTime = 0.28f;
    static constexpr float kLightTime = 0.5f;

    // aux: the stage plus 1; below 1 the stage the player has reached.
    JellyBeanObject(int jellyId, int aux);
    // The light over the bean ends and no longer follows it.
    ~JellyBeanObject() override;

    void onObjectRemoved(VRKBaseObject* other) override;
    bool isTransformCandidate() override;
    void updateTransform(float runnerX, float dt) override;
    int getScore() override;
    void createSprite() override;
    void onCollected(TWLGetJellyProtocol* collector) override;
    // Lets the light go its own way.
    virtual void detachTransformEffect();

    // 0 to 2: picks the frame and the score.
    int stage = 0;
    bool transforming = false;
    float transformTimer = 0.0f;
    int transformTargetId = 0;
    // The light that follows the bean while it turns; not owned.
    TWLCourseEffect* transformEffect = nullptr;

protected:
    void moveTo(float x, float y) override;
    int starEffectType() const override;
};

}  // namespace VRKLibrary
