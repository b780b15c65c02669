/*
 * Declares the gradient layer loader directly on GELayerLoader. Any property these overrides do
 * not take goes through the layer's boolean handling and then to GENodeLoader.
 */
#pragma once

#include "engine/extensions/GELayerLoader.h"

namespace engine::extension {

// "GELayerGradient": colours, opacities, blend function and vector of a gradient layer.
class GELayerGradientLoader : public GELayerLoader {
public:
    static GELayerGradientLoader* create();

protected:
    // Creates the node through GELayerColor's init rather than a gradient-specific one.
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    // Handles the start and end opacities; other byte names pass to GELayerLoader.
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applyPointProperty(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& point,
                            GEBReader* reader) override;
};

}  // namespace engine::extension
