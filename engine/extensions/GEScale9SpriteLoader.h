/*
 * Declares the loader that builds nine-slice sprites from builder data. It overrides node creation
 * and the frame, blend, size and float property hooks of its coloured-node base.
 */
#pragma once

#include "engine/extensions/ColoredNodeLoader.h"
#include "engine/extensions/GEScale9Sprite.h"

namespace engine::extension {

// "GEScale9Sprite": a nine-slice sprite, set up by its "spriteFrame" property.
class GEScale9SpriteLoader : public ColoredNodeLoader<GEScale9Sprite> {
public:
    static GEScale9SpriteLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
    void applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                            GEBReader* reader) override;
};

}  // namespace engine::extension
