/*
 * Builds a control from a background sprite and a progress sprite, both retained through
 * replaceRetained and added as children, and keeps a value clamped between a minimum and a
 * maximum. Each setValue recomputes the progress sprite's texture width through needsLayout and
 * then sends ValueChanged. The minimum and maximum setters push each other apart and then reapply
 * the current value.
 */
#include "game/foundation/VRKProgressBar.h"

#include <algorithm>

#include "engine/render/GESprite.h"

namespace engine::extension {

namespace {

// Retains the new sprite before releasing the old one, and does nothing when they are the same, so
// setting the sprite a slot already holds never drops its count.
void replaceRetained(GESprite** slot, GESprite* sprite) {
    if (*slot == sprite) {
        return;
    }
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (*slot != nullptr) {
        (*slot)->release();
    }
    *slot = sprite;
}

}  // namespace

VRKProgressBar* VRKProgressBar::create(GESprite* background, GESprite* progress) {
    auto* bar = new VRKProgressBar();
    if (!bar->initWithSprites(background, progress)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

VRKProgressBar::VRKProgressBar() = default;

VRKProgressBar::~VRKProgressBar() {
    replaceRetained(&progressSprite, nullptr);
    replaceRetained(&backgroundSprite, nullptr);
}

bool VRKProgressBar::initWithSprites(GESprite* background, GESprite* progress) {
    if (background == nullptr || progress == nullptr || !GEControl::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setTouchEnabled(false);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    // The bounding box gives the background's drawn size, which becomes the bar's content size.
    // The background is centred in it and the progress sprite pinned to its left edge, so cropping
    // the width keeps the left end in place.
    const GESize size = background->getBoundingBox().size;
    setContentSize(size);

    background->setAnchorPoint(GEPoint(0.5f, 0.5f));
    background->setPosition(GEPoint(size.width / 2.0f, size.height / 2.0f));
    addChild(background);
    progress->setAnchorPoint(GEPoint(0.0f, 0.5f));
    progress->setPosition(GEPoint(0.0f, size.height / 2.0f));
    addChild(progress);

    minimumValue = 0.0f;
    maximumValue = 1.0f;
    // This setValue already sends ValueChanged during initialisation.
    setValue(0.0f);
    return true;
}

float VRKProgressBar::getValue() {
    return value;
}

void VRKProgressBar::setValue(float newValue) {
    value = std::min(std::max(newValue, minimumValue), maximumValue);
    needsLayout();
    sendActionsForEvents(kControlEventValueChanged);
}

float VRKProgressBar::getMinimumValue() {
    return minimumValue;
}

void VRKProgressBar::setMinimumValue(float minimum) {
    minimumValue = minimum;
    minimumAllowedValue = minimum;
    // Example: with a maximum of 1, a minimum of 3 raises the maximum to 4. The range never
    // collapses to zero width, which needsLayout divides by.
    if (minimum >= maximumValue) {
        maximumValue = minimum + 1.0f;
    }
    // Reapplying the old value clamps it into the new range and crops the sprite again.
    setValue(value);
}

float VRKProgressBar::getMaximumValue() {
    return maximumValue;
}

void VRKProgressBar::setMaximumValue(float maximum) {
    maximumValue = maximum;
    maximumAllowedValue = maximum;
    if (maximum <= minimumValue) {
        minimumValue = maximum - 1.0f;
    }
    setValue(value);
}

float VRKProgressBar::getMinimumAllowedValue() {
    return minimumAllowedValue;
}

void VRKProgressBar::setMinimumAllowedValue(float newValue) {
    minimumAllowedValue = newValue;
}

float VRKProgressBar::getMaximumAllowedValue() {
    return maximumAllowedValue;
}

void VRKProgressBar::setMaximumAllowedValue(float newValue) {
    maximumAllowedValue = newValue;
}

GESprite* VRKProgressBar::getProgressSprite() {
    return progressSprite;
}

void VRKProgressBar::setProgressSprite(GESprite* sprite) {
    replaceRetained(&progressSprite, sprite);
}

GESprite* VRKProgressBar::getBackgroundSprite() {
    return backgroundSprite;
}

void VRKProgressBar::setBackgroundSprite(GESprite* sprite) {
    replaceRetained(&backgroundSprite, sprite);
}

void VRKProgressBar::needsLayout() {
    if (progressSprite == nullptr || backgroundSprite == nullptr) {
        return;
    }
    // Example: a range of 0 to 1, a value of 0.25 and a background 200 wide give a texture rect 50
    // points wide.
    const float ratio = (value - minimumValue) / (maximumValue - minimumValue);
    GERect rect = progressSprite->getTextureRect();
    rect.size.width = ratio * backgroundSprite->getContentSize().width;
    progressSprite->setTextureRect(rect, progressSprite->isTextureRectRotated(), rect.size);
}

}  // namespace engine::extension
