#pragma once

#include "engine/extensions/GEMenuItemImageLoader.h"

namespace engine::extension {

// "VRKMenuitemImageTransparent": an invisible button, a touch area over other artwork.
class VRKMenuitemImageTransparentLoader : public GEMenuItemImageLoader {
public:
    static VRKMenuitemImageTransparentLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
};

}  // namespace engine::extension
