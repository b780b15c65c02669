/*
 * Builds VRKMenuitemImage nodes for scene files and darkens their selected and disabled images
 * after each sprite-frame property the base loader applies.
 */
#include "game/screens/VRKMenuitemImageLoader.h"

#include "game/screens/VRKMenuitemImage.h"

namespace engine::extension {

VRKMenuitemImageLoader* VRKMenuitemImageLoader::create() {
    auto* loader = new VRKMenuitemImageLoader();
    loader->autorelease();
    return loader;
}

GENode* VRKMenuitemImageLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return VRKMenuitemImage::create();
}

void VRKMenuitemImageLoader::applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                      GESpriteFrame* spriteFrame, GEBReader* reader) {
    GEMenuItemImageLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    // Runs after every sprite-frame property, so an image set later in the file is darkened too;
    // repeating it sets the same colour again.
    if (auto* item = dynamic_cast<VRKMenuitemImage*>(node)) {
        item->darkenSelectedAndDisabledImages();
    }
}

}  // namespace engine::extension
