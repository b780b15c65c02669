/*
 * Declares the loader for "GEScrollView" nodes. Its overrides pick out the scroll view's own size,
 * flag, container file, scale and direction properties, and leave all others to GENodeLoader.
 */
#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// "GEScrollView": a scroll view whose container is an embedded scene file.
class GEScrollViewLoader : public GENodeLoader {
public:
    // Returns an autoreleased loader, so a caller that keeps it must retain it.
    static GEScrollViewLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                           GEBReader* reader) override;
    void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                           GEBReader* reader) override;
    void applyGEBFileProperty(GENode* node, GENode* parent, GEString* propertyName, GENode* fileNode,
                              GEBReader* reader) override;
    void applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                            GEBReader* reader) override;
    void applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
