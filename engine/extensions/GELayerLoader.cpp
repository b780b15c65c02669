/*
 * Creates plain GELayer nodes and handles a layer's input-enabling booleans, passing any other
 * boolean to GENodeLoader.
 */
#include "engine/extensions/GELayerLoader.h"

#include "engine/core/GELayer.h"
#include "engine/core/GEString.h"

namespace engine::extension {

GELayerLoader* GELayerLoader::create() {
    auto* loader = new GELayerLoader();
    loader->autorelease();
    return loader;
}

GENode* GELayerLoader::createNode(GENode*, GEBReader*) { return GELayer::create(); }

void GELayerLoader::applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                      GEBReader* reader) {
    const std::string& name = propertyName->getString();
    if (name == "isTouchEnabled") {
        // The node is cast without a type check and taken to be a GELayer.
        static_cast<GELayer*>(node)->setTouchEnabled(value);
    } else if (name == "isAccelerometerEnabled") {
        static_cast<GELayer*>(node)->setAccelerometerEnabled(value);
    } else if (name == "isMouseEnabled" || name == "isKeyboardEnabled") {
        // Written by the editor for desktop builds; a phone has neither.
    } else {
        // GENodeLoader takes visible and ignoreAnchorPointForPosition and logs any other name.
        GENodeLoader::applyBoolProperty(node, parent, propertyName, value, reader);
    }
}

}  // namespace engine::extension
