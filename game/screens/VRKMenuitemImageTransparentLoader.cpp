/*
 * Builds VRKMenuitemImage nodes whose normal, selected and disabled images are all set to opacity
 * 0, so the button draws nothing over the artwork beneath it.
 */
#include "game/screens/VRKMenuitemImageTransparentLoader.h"

#include "game/screens/VRKMenuitemImage.h"

namespace engine::extension {

VRKMenuitemImageTransparentLoader* VRKMenuitemImageTransparentLoader::create() {
    auto* loader = new VRKMenuitemImageTransparentLoader();
    loader->autorelease();
    return loader;
}

GENode* VRKMenuitemImageTransparentLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return VRKMenuitemImage::create();
}

void VRKMenuitemImageTransparentLoader::applySpriteFrameProperty(GENode* node, GENode* parent,
                                                                 GEString* propertyName, GESpriteFrame* spriteFrame,
                                                                 GEBReader* reader) {
    GEMenuItemImageLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    // Repeated after each sprite-frame property, because each property may install a new image;
    // setting opacity after the base call is what hides that image.
    if (auto* item = dynamic_cast<VRKMenuitemImage*>(node)) {
        item->makeTransparent();
    }
}

}  // namespace engine::extension
