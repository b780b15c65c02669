/*
 * Declares the sprite loader. It builds on the coloured-node loader for GESprite and adds the
 * frame and flip properties; create returns an autoreleased loader.
 */
#pragma once

#include "engine/extensions/ColoredNodeLoader.h"
#include "engine/render/GESprite.h"

namespace engine::extension {

class GESpriteLoader : public ColoredNodeLoader<GESprite> {
public:
    static GESpriteLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
    void applyFlipProperty(GENode* node, GENode* parent, GEString* propertyName, const GEBFlipPair& flip,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
