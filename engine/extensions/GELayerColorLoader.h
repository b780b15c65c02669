/*
 * Declares the loader for GELayerColor nodes, built from ColoredNodeLoader over GELayerColor and
 * GELayerLoader, with overrides for node creation, colour and size.
 */
#pragma once

#include "engine/extensions/ColoredNodeLoader.h"
#include "engine/extensions/GELayerLoader.h"
#include "engine/render/GELayerColor.h"

namespace engine::extension {

class GELayerColorLoader : public ColoredNodeLoader<GELayerColor, GELayerLoader> {
public:
    static GELayerColorLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    // Takes only contentSize and logs any other size name itself.
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
