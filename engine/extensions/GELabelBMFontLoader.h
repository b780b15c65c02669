#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// "GELabelBMFont": a bitmap-font label.
class GELabelBMFontLoader : public GENodeLoader {
public:
    static GELabelBMFontLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applyFntFileProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fntFile,
                              GEBReader* reader) override;
    void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
