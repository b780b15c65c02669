#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// "GELabelTTF": a label drawn from a system or custom font.
class GELabelTTFLoader : public GENodeLoader {
public:
    static GELabelTTFLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    void applyByteProperty(GENode* node, GENode* parent, GEString* propertyName, unsigned char value,
                           GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fontName,
                              GEBReader* reader) override;
    void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                           GEBReader* reader) override;
    void applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                  GEBReader* reader) override;
    void applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                           GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
