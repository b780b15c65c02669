/*
 * Restyles the images a game button was built with, for its two scene-file loaders. Both methods
 * reach each image through the engine's colour interface and change only the images that have one.
 */
#include "game/screens/VRKMenuitemImage.h"

#include <initializer_list>

#include "engine/render/GEProtocols.h"

namespace engine {

namespace {

GERGBAProtocol* colourProtocolOf(GENode* image) {
    // A null image, or one without colour support, yields null, and the loops skip it.
    return image != nullptr ? dynamic_cast<GERGBAProtocol*>(image) : nullptr;
}

}  // namespace

VRKMenuitemImage* VRKMenuitemImage::create() {
    auto* item = new VRKMenuitemImage();
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

void VRKMenuitemImage::darkenSelectedAndDisabledImages() {
    for (GENode* image : {getSelectedImage(), getDisabledImage()}) {
        if (GERGBAProtocol* rgba = colourProtocolOf(image)) {
            rgba->setColor(kDarkenColor);
        }
    }
}

void VRKMenuitemImage::makeTransparent() {
    for (GENode* image : {getNormalImage(), getSelectedImage(), getDisabledImage()}) {
        if (GERGBAProtocol* rgba = colourProtocolOf(image)) {
            rgba->setOpacity(0);
        }
    }
}

}  // namespace engine
