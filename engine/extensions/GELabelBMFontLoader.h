/*
 * Declares the factory for the bitmap-font label loader and the three hooks it overrides. Every
 * property they do not take is left to the base loaders.
 */
#pragma once

#include "engine/extensions/ColoredNodeLoader.h"
#include "engine/render/GELabelBMFont.h"

namespace engine::extension {

// "GELabelBMFont": a bitmap-font label.
class GELabelBMFontLoader : public ColoredNodeLoader<GELabelBMFont> {
public:
    // Returns an autoreleased loader.
    static GELabelBMFontLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyFntFileProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fntFile,
                              GEBReader* reader) override;
    void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
