#pragma once

#include <GLES2/gl2.h>

#include "engine/render/GEActionTweenDelegate.h"
#include "engine/render/GESprite.h"

namespace engine {
class GELabelTTF;
class GETexture2D;
}  // namespace engine

namespace engine::extension {

// The look of an on/off switch: the on and off images (and labels) side by
// side, slid under a mask. Each layout renders the slid images into a texture
// of the mask's size; drawing keeps only what lies inside the mask's alpha.
// The thumb is a child drawn on top, outside the mask.
class GEControlSwitchSprite : public GESprite, public GEActionTweenDelegate {
public:
    GEControlSwitchSprite();
    ~GEControlSwitchSprite() override;

    // Labels may be null.
    bool initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite, GESprite* thumbSprite,
                            GELabelTTF* onLabel, GELabelTTF* offLabel);

    void draw() override;
    // It draws through a texture of its own, not as a sprite.
    void addOccluder(GEOccluders&) override {}
    void addDrawState(GEFrameSketch& sketch) override;
    void needsLayout();
    // Also the tween's target: every key lands here.
    void updateTweenAction(float value, const char* key) override;

    // Clamped into [off position, on position], then laid out.
    virtual void setSliderXPosition(float sliderXPosition);
    float getSliderXPosition() const { return m_sliderXPosition; }
    virtual float getOnPosition();
    virtual void setOnPosition(float position);
    virtual float getOffPosition();
    virtual void setOffPosition(float position);
    virtual GETexture2D* getMaskTexture();
    virtual void setMaskTexture(GETexture2D* texture);
    virtual GLint getTextureLocation();
    virtual void setTextureLocation(GLint location);
    virtual GLint getMaskLocation();
    virtual void setMaskLocation(GLint location);
    virtual GESprite* getOnSprite();
    virtual void setOnSprite(GESprite* sprite);
    virtual GESprite* getOffSprite();
    virtual void setOffSprite(GESprite* sprite);
    virtual GESprite* getThumbSprite();
    virtual void setThumbSprite(GESprite* sprite);
    virtual GELabelTTF* getOnLabel();
    virtual void setOnLabel(GELabelTTF* label);
    virtual GELabelTTF* getOffLabel();
    virtual void setOffLabel(GELabelTTF* label);

private:
    float m_sliderXPosition;
    float m_onPosition;
    float m_offPosition;
    GETexture2D* m_maskTexture;
    GLint m_textureLocation;
    GLint m_maskLocation;
    GESprite* m_onSprite;
    GESprite* m_offSprite;
    GESprite* m_thumbSprite;
    GELabelTTF* m_onLabel;
    GELabelTTF* m_offLabel;
};

}  // namespace engine::extension
