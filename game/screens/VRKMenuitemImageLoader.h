#pragma once

#include "engine/extensions/GEMenuItemImageLoader.h"

namespace engine::extension {

// "VRKMenuitemImage": an image button whose pressed and disabled images are darkened.
class VRKMenuitemImageLoader : public GEMenuItemImageLoader {
public:
    static VRKMenuitemImageLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
};

}  // namespace engine::extension
