#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEDictionary;
class GESpriteFrame;

// One entry of a frame animation: a sprite frame shown for a number of delay units.
class GEAnimationFrame : public GEObject {
public:
    GEAnimationFrame();
    ~GEAnimationFrame() override;

    bool initWithSpriteFrame(GESpriteFrame* spriteFrame, float delayUnits, GEDictionary* userInfo);
    GEObject* copyWithZone(GEZone* zone) override;

    virtual GESpriteFrame* getSpriteFrame();
    virtual void setSpriteFrame(GESpriteFrame* spriteFrame);
    virtual float getDelayUnits();
    virtual void setDelayUnits(float delayUnits);
    virtual GEDictionary* getUserInfo();
    virtual void setUserInfo(GEDictionary* userInfo);

private:
    GESpriteFrame* m_spriteFrame;
    float m_delayUnits;
    GEDictionary* m_userInfo;
};

}  // namespace engine
