#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// "GEScale9Sprite": a nine-slice sprite, set up by its "spriteFrame" property.
class GEScale9SpriteLoader : public GENodeLoader {
public:
    static GEScale9SpriteLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
    void applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                            GEBReader* reader) override;
};

}  // namespace engine::extension
