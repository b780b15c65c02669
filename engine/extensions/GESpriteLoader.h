#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

class GESpriteLoader : public GENodeLoader {
public:
    static GESpriteLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
    void applyFlipProperty(GENode* node, GENode* parent, GEString* propertyName, const GEBFlipPair& flip,
                           GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
};

}  // namespace engine::extension
