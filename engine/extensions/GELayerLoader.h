/*
 * Declares the base loader for layer nodes, adding GELayer creation and boolean handling on top of
 * GENodeLoader.
 */
#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

class GELayerLoader : public GENodeLoader {
public:
    static GELayerLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
