#pragma once

#include "engine/extensions/GELayerLoader.h"

namespace engine::extension {

class GELayerColorLoader : public GELayerLoader {
public:
    static GELayerColorLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
