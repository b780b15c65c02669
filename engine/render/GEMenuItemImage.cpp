/*
 * Lets a sprite item start empty and take its images later. Each frame setter wraps the frame in a
 * new sprite and passes it to the sprite item's setter, so setting a normal frame also resizes the
 * item.
 */
#include "engine/render/GEMenuItemImage.h"

#include "engine/core/GECreate.h"
#include "engine/render/GESprite.h"

namespace engine {

GEMenuItemImage* GEMenuItemImage::create() {
    return createInitialised<GEMenuItemImage>([&](GEMenuItemImage* item) { return item->init(); });
}

bool GEMenuItemImage::init() {
    // No images, no target and no selector are set here.
    return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr);
}

void GEMenuItemImage::setNormalSpriteFrame(GESpriteFrame* frame) {
    setNormalImage(GESprite::createWithSpriteFrame(frame));
}

void GEMenuItemImage::setSelectedSpriteFrame(GESpriteFrame* frame) {
    setSelectedImage(GESprite::createWithSpriteFrame(frame));
}

void GEMenuItemImage::setDisabledSpriteFrame(GESpriteFrame* frame) {
    setDisabledImage(GESprite::createWithSpriteFrame(frame));
}

}  // namespace engine
