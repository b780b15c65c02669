/*
 * Declares the loader for GELabelTTF nodes, built on ColoredNodeLoader over GELabelTTF. It
 * overrides node creation and the hooks for font, text, scaled float, enum and size properties.
 * Each hook receives a value already decoded by GENodeLoader::readAndApplyProperty.
 */
#pragma once

#include "engine/extensions/ColoredNodeLoader.h"
#include "engine/render/GELabelTTF.h"

namespace engine::extension {

// "GELabelTTF": a label drawn from a system or custom font.
class GELabelTTFLoader : public ColoredNodeLoader<GELabelTTF> {
public:
    static GELabelTTFLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fontName,
                              GEBReader* reader) override;
    void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                           GEBReader* reader) override;
    // The value arrives after readScaledFloatProperty has multiplied it by the layout scale, when
    // its type asks for that.
    void applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                  GEBReader* reader) override;
    void applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                           GEBReader* reader) override;
    // The size arrives already resolved against the parent's container size by readSizeProperty.
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
