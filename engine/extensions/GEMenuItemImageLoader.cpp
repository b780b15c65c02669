/*
 * Creates GEMenuItemImage nodes and sets their normal, selected and disabled images from sprite
 * frames. Other sprite-frame names, and nodes that are not image items, go to GEMenuItemLoader.
 */
#include "engine/extensions/GEMenuItemImageLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GEMenuItemImage.h"

namespace engine::extension {

GEMenuItemImageLoader* GEMenuItemImageLoader::create() {
    auto* loader = new GEMenuItemImageLoader();
    loader->autorelease();
    return loader;
}

GENode* GEMenuItemImageLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return GEMenuItemImage::create();
}

void GEMenuItemImageLoader::applySpriteFrameProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                     GESpriteFrame* spriteFrame, GEBReader* reader) {
    auto* item = dynamic_cast<GEMenuItemImage*>(node);
    // A node that is not a GEMenuItemImage sends every name up unchanged.
    if (item == nullptr) {
        GEMenuItemLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    } else if (isPropertyNamed(propertyName, "normalSpriteFrame")) {
        // A null frame comes from an empty frame name or a failed read. It leaves the current
        // image in place and is not logged.
        if (spriteFrame != nullptr) {
            item->setNormalSpriteFrame(spriteFrame);
        }
    } else if (isPropertyNamed(propertyName, "selectedSpriteFrame")) {
        if (spriteFrame != nullptr) {
            item->setSelectedSpriteFrame(spriteFrame);
        }
    } else if (isPropertyNamed(propertyName, "disabledSpriteFrame")) {
        if (spriteFrame != nullptr) {
            item->setDisabledSpriteFrame(spriteFrame);
        }
    } else {
        // Passing up ends in GENodeLoader's log, since GEMenuItemLoader has no sprite-frame hook.
        GEMenuItemLoader::applySpriteFrameProperty(node, parent, propertyName, spriteFrame, reader);
    }
}

}  // namespace engine::extension
