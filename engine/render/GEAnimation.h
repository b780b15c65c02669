#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEArray;
class GESpriteFrame;

// A list of animation frames, the seconds of one delay unit, the loop count
// and whether the player puts the previous frame back when it stops.
class GEAnimation : public GEObject {
public:
    GEAnimation();
    ~GEAnimation() override;

    // Sprite frames of one delay unit each; null gives an animation without frames.
    static GEAnimation* createWithSpriteFrames(GEArray* spriteFrames, float delay);
    static GEAnimation* create(GEArray* animationFrames, float delayPerUnit, unsigned int loops);

    bool initWithSpriteFrames(GEArray* spriteFrames, float delay);
    bool initWithAnimationFrames(GEArray* animationFrames, float delayPerUnit, unsigned int loops);
    void addSpriteFrame(GESpriteFrame* spriteFrame);

    // The copy shares the frame objects in a new array.
    GEObject* copyWithZone(GEZone* zone) override;

    virtual float getTotalDelayUnits();
    virtual float getDelayPerUnit();
    virtual void setDelayPerUnit(float delayPerUnit);
    virtual float getDuration();
    virtual GEArray* getFrames();
    virtual void setFrames(GEArray* frames);
    virtual bool getRestoreOriginalFrame();
    virtual void setRestoreOriginalFrame(bool restore);
    virtual unsigned int getLoops();
    virtual void setLoops(unsigned int loops);

private:
    float m_totalDelayUnits;
    float m_delayPerUnit;
    GEArray* m_frames;
    bool m_restoreOriginalFrame;
    unsigned int m_loops;
};

}  // namespace engine
