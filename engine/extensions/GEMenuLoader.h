#pragma once

#include "engine/extensions/GELayerLoader.h"

namespace engine::extension {

// "GEMenu": a menu with no items; its items are the record's children.
class GEMenuLoader : public GELayerLoader {
public:
    static GEMenuLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
};

}  // namespace engine::extension
