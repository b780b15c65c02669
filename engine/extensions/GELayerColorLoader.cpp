#include "engine/extensions/GELayerColorLoader.h"

#include "engine/core/GEString.h"
#include "engine/render/GELayerColor.h"

namespace engine::extension {

GELayerColorLoader* GELayerColorLoader::create() {
    auto* loader = new GELayerColorLoader();
    loader->autorelease();
    return loader;
}

GENode* GELayerColorLoader::createNode(GENode*, GEBReader*) { return GELayerColor::create(); }

void GELayerColorLoader::applyColor3Property(GENode* node, GENode* parent, GEString* propertyName,
                                             const Color3B& color, GEBReader* reader) {
    if (propertyName->getString() == "color") {
        auto* layer = static_cast<GELayerColor*>(node);
        layer->setColor(color);
        // A colour given after an opacity makes the layer opaque again.
        layer->setOpacity(255);
    } else {
        GELayerLoader::applyColor3Property(node, parent, propertyName, color, reader);
    }
}

void GELayerColorLoader::applyByteProperty(GENode* node, GENode* parent, GEString* propertyName,
                                           unsigned char value, GEBReader* reader) {
    if (propertyName->getString() == "opacity") {
        static_cast<GELayerColor*>(node)->setOpacity(value);
    } else {
        GELayerLoader::applyByteProperty(node, parent, propertyName, value, reader);
    }
}

void GELayerColorLoader::applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                const BlendFunc& blendFunc, GEBReader* reader) {
    if (propertyName->getString() == "blendFunc") {
        static_cast<GELayerColor*>(node)->setBlendFunc(blendFunc);
    } else {
        GELayerLoader::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
    }
}

void GELayerColorLoader::applySizeProperty(GENode* node, GENode*, GEString* propertyName, const GESize& size,
                                           GEBReader*) {
    if (propertyName->getString() == "contentSize") {
        static_cast<GELayerColor*>(node)->setContentSize(GESize(size));
    } else {
        reportUnexpectedProperty(propertyName);
    }
}

}  // namespace engine::extension
