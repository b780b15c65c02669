#pragma once

#include "engine/extensions/GEControl.h"

namespace engine {
class GESprite;
}

namespace engine::extension {

// A progress bar: a background sprite and, over it, a progress sprite cropped
// from its right side to the value's share of the background's width. Every
// setValue sends ValueChanged.
class VRKProgressBar : public GEControl {
public:
    // Null when either sprite is missing.
    static VRKProgressBar* create(GESprite* background, GESprite* progress);

    VRKProgressBar();
    // Lets both sprites go.
    ~VRKProgressBar() override;

    // The bar takes the background's size; the value runs from 0 to 1 and starts at 0.
    virtual bool initWithSprites(GESprite* background, GESprite* progress);
    virtual float getValue();
    // Clamped to the minimum and maximum.
    virtual void setValue(float newValue);
    virtual float getMinimumValue();
    // Also the allowed minimum; a minimum at or above the maximum raises the
    // maximum to one above it.
    virtual void setMinimumValue(float minimum);
    virtual float getMaximumValue();
    // Also the allowed maximum; a maximum at or below the minimum lowers the
    // minimum to one below it.
    virtual void setMaximumValue(float maximum);
    virtual float getMinimumAllowedValue();
    virtual void setMinimumAllowedValue(float newValue);
    virtual float getMaximumAllowedValue();
    virtual void setMaximumAllowedValue(float newValue);
    virtual GESprite* getProgressSprite();
    virtual void setProgressSprite(GESprite* sprite);
    virtual GESprite* getBackgroundSprite();
    virtual void setBackgroundSprite(GESprite* sprite);

    // Crops the progress sprite to the value.
    void needsLayout() override;

private:
    float value = 0.0f;
    float minimumValue = 0.0f;
    float maximumValue = 0.0f;
    float minimumAllowedValue = 0.0f;
    float maximumAllowedValue = 0.0f;
    GESprite* progressSprite = nullptr;
    GESprite* backgroundSprite = nullptr;
};

}  // namespace engine::extension
