#include "engine/extensions/GESpriteLoader.h"

#include "engine/core/GEString.h"
#include "engine/render/GESprite.h"

namespace engine::extension {

GESpriteLoader* GESpriteLoader::create() {
    auto* loader = new GESpriteLoader();
    loader->autorelease();
    return loader;
}

GENode* GESpriteLoader::createNode(GENode*, GEBReader*) { return GESprite::create(); }

void GESpriteLoader::applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                              GESpriteFrame* spriteFrame, GEBReader* reader) {
    if (propertyName->getString() == "displayFrame") {
        // A missing frame leaves the sprite as it is.
        if (spriteFrame != nullptr) {
            static_cast<GESprite*>(node)->setDisplayFrame(spriteFrame);
        }
    } else {
        GENodeLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    }
}

void GESpriteLoader::applyFlipProperty(GENode* node, GENode* parent, GEString* propertyName, const GEBFlipPair& flip,
                                       GEBReader* reader) {
    if (propertyName->getString() == "flip") {
        auto* sprite = static_cast<GESprite*>(node);
        sprite->setFlipX(flip[0]);
        sprite->setFlipY(flip[1]);
    } else {
        GENodeLoader::applyFlipProperty(node, parent, propertyName, flip, reader);
    }
}

void GESpriteLoader::applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                                         GEBReader* reader) {
    if (propertyName->getString() == "color") {
        static_cast<GESprite*>(node)->setColor(color);
    } else {
        GENodeLoader::applyColor3Property(node, parent, propertyName, color, reader);
    }
}

void GESpriteLoader::applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                                       GEBReader* reader) {
    if (propertyName->getString() == "opacity") {
        static_cast<GESprite*>(node)->setOpacity(value);
    } else {
        GENodeLoader::applyByteProperty(node, parent, propertyName, value, reader);
    }
}

void GESpriteLoader::applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                            const BlendFunc& blendFunc, GEBReader* reader) {
    if (propertyName->getString() == "blendFunc") {
        static_cast<GESprite*>(node)->setBlendFunc(blendFunc);
    } else {
        GENodeLoader::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
    }
}

}  // namespace engine::extension
