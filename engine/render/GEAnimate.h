#pragma once

#include <vector>

#include "engine/render/GEActionInterval.h"

namespace engine {

class GEAnimation;
class GESpriteFrame;

// Plays the frames of an animation on a sprite, at most one frame change per
// update and never skipping a frame.
class GEAnimate : public GEActionInterval {
public:
    GEAnimate();
    ~GEAnimate() override;

    static GEAnimate* create(GEAnimation* animation);
    bool initWithAnimation(GEAnimation* animation);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

    virtual GEAnimation* getAnimation();
    virtual void setAnimation(GEAnimation* animation);

protected:
    GEAnimation* m_animation;
    // Where each frame starts, as a share of one loop.
    std::vector<float> m_splitTimes;
    int m_nextFrame;
    GESpriteFrame* m_origFrame;
    unsigned int m_executedLoops;
};

}  // namespace engine
