/*
 * Declares the loader that stands an empty GEBFile in for an embedded scene file and fills it from
 * the "gebFile" property.
 */
#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

class GEBFileLoader : public GENodeLoader {
public:
    static GEBFileLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyGEBFileProperty(GENode* node, GENode* parent, GEString* propertyName, GENode* fileNode,
                              GEBReader* reader) override;
};

}  // namespace engine::extension
