#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// What every menu item takes from a scene file: its callback and enabled flag.
class GEMenuItemLoader : public GENodeLoader {
public:
protected:
    void applyBlockProperty(GENode* node, GENode* parent, GEString* propertyName, GEBMenuBinding* binding,
                            GEBReader* reader) override;
    void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
