#pragma once

#include "engine/extensions/GEMenuItemLoader.h"

namespace engine::extension {

// "GEMenuItemImage": an image item whose three images come from sprite frames.
class GEMenuItemImageLoader : public GEMenuItemLoader {
public:
    static GEMenuItemImageLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName, GESpriteFrame* spriteFrame,
                                  GEBReader* reader) override;
};

}  // namespace engine::extension
