#pragma once

#include "engine/extensions/GELabelTTFLoader.h"

namespace engine::extension {

// "VRKLabelTTF": a TTF label whose "string" is a key of the localized texts.
class VRKLabelTTFLoader : public GELabelTTFLoader {
public:
    static VRKLabelTTFLoader* create();

protected:
    void applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                           GEBReader* reader) override;
};

}  // namespace engine::extension
