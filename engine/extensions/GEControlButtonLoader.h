/*
 * Declares the loader the scene reader uses for buttons; it adds a create factory and overrides
 * GEControlLoader hooks. Each protected apply hook receives the node, its parent, the property
 * name, the decoded value and the reader. It handles the button's own properties and hands the
 * rest to the base class, so property handling is layered node, then control, then button.
 */
#pragma once

#include "engine/extensions/GEControlLoader.h"

namespace engine::extension {

// "GEControlButton": titles, fonts, colours and backgrounds per control state,
// and the button's callback.
class GEControlButtonLoader : public GEControlLoader {
public:
    static GEControlButtonLoader* create();

protected:
    // Overridden so every node read with this loader is built as a GEControlButton.
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                           GEBReader* reader) override;
    void applyStringProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                             GEBReader* reader) override;
    void applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* fontName,
                              GEBReader* reader) override;
    void applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                  GEBReader* reader) override;
    void applyPointProperty(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& point,
                            GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
    void applyColor3Property(GENode* node, GENode* parent, GEString* propertyName, const Color3B& color,
                             GEBReader* reader) override;
    // Receives the scene file's callback binding, used for the "geControl" property.
    void applyControlBlockProperty(GENode* node, GENode* parent, GEString* propertyName,
                                   GEBControlBinding* binding, GEBReader* reader) override;
};

}  // namespace engine::extension
