/*
 * Builds plain sprites from scene files and sets the two sprite-only properties, the shown frame
 * and the flip pair. Every other property name goes to the base loader.
 */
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
            // The static casts assume the node was made by createNode, which returns a GESprite.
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
        // Element 0 of the pair is the horizontal flip and element 1 the vertical flip.
        sprite->setFlipX(flip[0]);
        sprite->setFlipY(flip[1]);
    } else {
        GENodeLoader::applyFlipProperty(node, parent, propertyName, flip, reader);
    }
}

}  // namespace engine::extension
