#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// What every control takes from a scene file: its enabled and selected flags.
class GEControlLoader : public GENodeLoader {
public:
protected:
    void applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
