/*
 * Maps builder-file properties onto a GEScale9Sprite. The node is created bare, the "spriteFrame"
 * property cuts it, "preferedSize" sizes it, and the four inset floats re-cut it. Any property not
 * recognised, or any node that is not a nine-slice sprite, is passed to the base loader.
 */
#include "engine/extensions/GEScale9SpriteLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/extensions/GEScale9Sprite.h"

namespace engine::extension {

GEScale9SpriteLoader* GEScale9SpriteLoader::create() {
    auto* loader = new GEScale9SpriteLoader();
    loader->autorelease();
    return loader;
}

GENode* GEScale9SpriteLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    // Not initialised here: the "spriteFrame" property does it.
    auto* sprite = new GEScale9Sprite();
    sprite->autorelease();
    return sprite;
}

void GEScale9SpriteLoader::applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                    GESpriteFrame* spriteFrame, GEBReader* reader) {
    auto* sprite = dynamic_cast<GEScale9Sprite*>(node);
    // A null frame for this property is ignored rather than passed on, which leaves the sprite
    // uncut.
    if (sprite != nullptr && isPropertyNamed(propertyName, "spriteFrame")) {
        if (spriteFrame != nullptr) {
            sprite->initWithSpriteFrame(spriteFrame);
        }
    } else {
        GENodeLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    }
}

void GEScale9SpriteLoader::applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                  const BlendFunc& blendFunc, GEBReader* reader) {
    // Consumed without effect only for a nine-slice sprite; other nodes pass to the base handler.
    if (dynamic_cast<GEScale9Sprite*>(node) != nullptr && isPropertyNamed(propertyName, "blendFunc")) {
        return;  // the slices keep their own blending
    }
    GENodeLoader::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
}

void GEScale9SpriteLoader::applySizeProperty(GENode* node, GENode* parent, GEString* propertyName,
                                             const GESize& size, GEBReader* reader) {
    auto* sprite = dynamic_cast<GEScale9Sprite*>(node);
    if (sprite != nullptr && isPropertyNamed(propertyName, "contentSize")) {
        return;  // the preferred size decides the size
    }
    // Applied through setPreferredSize, so the content size follows the preferred size.
    if (sprite != nullptr && isPropertyNamed(propertyName, "preferedSize")) {
        sprite->setPreferredSize(size);
    } else {
        GENodeLoader::applySizeProperty(node, parent, propertyName, size, reader);
    }
}

void GEScale9SpriteLoader::applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                              GEBReader* reader) {
    // An inset read before the frame is only stored, because setCapInsets does not cut without a
    // batch node. The frame's initWithSpriteFrame then cuts with zero insets, which gives the
    // middle third.
    auto* sprite = dynamic_cast<GEScale9Sprite*>(node);
    if (sprite != nullptr && isPropertyNamed(propertyName, "insetLeft")) {
        sprite->setInsetLeft(value);
    } else if (sprite != nullptr && isPropertyNamed(propertyName, "insetTop")) {
        sprite->setInsetTop(value);
    } else if (sprite != nullptr && isPropertyNamed(propertyName, "insetRight")) {
        sprite->setInsetRight(value);
    } else if (sprite != nullptr && isPropertyNamed(propertyName, "insetBottom")) {
        sprite->setInsetBottom(value);
    } else {
        GENodeLoader::applyFloatProperty(node, parent, propertyName, value, reader);
    }
}

}  // namespace engine::extension
