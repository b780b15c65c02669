/*
 * Creates GELayerColor nodes and applies their colour and content size. Colour names other than
 * "color" pass to GELayerLoader, while sizes other than contentSize are only logged.
 */
#include "engine/extensions/GELayerColorLoader.h"

#include "engine/core/GEString.h"
#include "engine/render/GELayerColor.h"

namespace engine::extension {

GELayerColorLoader* GELayerColorLoader::create() {
    auto* loader = new GELayerColorLoader();
    // Ownership goes to the autorelease pool before return, as in the other loaders' create
    // methods.
    loader->autorelease();
    return loader;
}

GENode* GELayerColorLoader::createNode(GENode*, GEBReader*) { return GELayerColor::create(); }

void GELayerColorLoader::applyColor3Property(GENode* node, GENode* parent, GEString* propertyName,
                                             const Color3B& color, GEBReader* reader) {
    if (propertyName->getString() == "color") {
        // The node is cast without a type check and taken to be a GELayerColor.
        auto* layer = static_cast<GELayerColor*>(node);
        layer->setColor(color);
        // A colour given after an opacity makes the layer opaque again.
        layer->setOpacity(255);
    } else {
        // GELayerLoader has no colour hook, so this call reaches GENodeLoader, which logs the
        // name.
        GELayerLoader::applyColor3Property(node, parent, propertyName, color, reader);
    }
}

void GELayerColorLoader::applySizeProperty(GENode* node, GENode*, GEString* propertyName, const GESize& size,
                                           GEBReader*) {
    if (propertyName->getString() == "contentSize") {
        // The size is already resolved against the parent's container size by readSizeProperty.
        static_cast<GELayerColor*>(node)->setContentSize(GESize(size));
    } else {
        // Unlike the colour hook, this one does not fall back to the base classes.
        reportUnexpectedProperty(propertyName);
    }
}

}  // namespace engine::extension
