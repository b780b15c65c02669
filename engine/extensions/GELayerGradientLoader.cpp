/*
 * Creates gradient layers through GELayerColor's init and applies their start and end colours,
 * start and end opacities, blend function and vector. Each hook checks the node with dynamic_cast,
 * so a node of another type, or any other property name, passes to GELayerLoader. GELayerLoader
 * overrides only booleans, so these calls reach GENodeLoader, which sets anchorPoint for points
 * and logs every other name.
 */
#include "engine/extensions/GELayerGradientLoader.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GELayerGradient.h"

namespace engine::extension {

GELayerGradientLoader* GELayerGradientLoader::create() {
    // Handed to the autorelease pool before return, like the other loaders' create methods.
    auto* loader = new GELayerGradientLoader();
    loader->autorelease();
    return loader;
}

GENode* GELayerGradientLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    // The plain colour layer's set-up: the gradient's own values stay zero
    // until the file's properties give them.
    return createInitialised<GELayerGradient>([](GELayerGradient* layer) { return layer->GELayerColor::init(); });
}

void GELayerGradientLoader::applyColor3Property(GENode* node, GENode* parent, GEString* propertyName,
                                                const Color3B& color, GEBReader* reader) {
    // dynamic_cast yields null for a node that is not a gradient; such a node skips both names
    // below.
    auto* layer = dynamic_cast<GELayerGradient*>(node);
    // Only the exact names startColor and endColor are taken here; even plain "color" is passed
    // up.
    if (layer != nullptr && isPropertyNamed(propertyName, "startColor")) {
        layer->setStartColor(color);
    } else if (layer != nullptr && isPropertyNamed(propertyName, "endColor")) {
        layer->setEndColor(color);
    } else {
        // For colours, passing up ends in GENodeLoader's unexpected-property log.
        GELayerLoader::applyColor3Property(node, parent, propertyName, color, reader);
    }
}

void GELayerGradientLoader::applyByteProperty(GENode* node, GENode* parent, GEString* propertyName,
                                              unsigned char value, GEBReader* reader) {
    // Opacities arrive as single bytes, 0 to 255, from readByteProperty, which has already stored
    // them as base values if animated.
    auto* layer = dynamic_cast<GELayerGradient*>(node);
    if (layer != nullptr && isPropertyNamed(propertyName, "startOpacity")) {
        layer->setStartOpacity(value);
    } else if (layer != nullptr && isPropertyNamed(propertyName, "endOpacity")) {
        layer->setEndOpacity(value);
    } else {
        GELayerLoader::applyByteProperty(node, parent, propertyName, value, reader);
    }
}

void GELayerGradientLoader::applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                   const BlendFunc& blendFunc, GEBReader* reader) {
    auto* layer = dynamic_cast<GELayerGradient*>(node);
    // blendFunc holds the source factor, then the destination factor, in the order
    // readBlendFuncProperty read them.
    if (layer != nullptr && isPropertyNamed(propertyName, "blendFunc")) {
        layer->setBlendFunc(blendFunc);
    } else {
        GELayerLoader::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
    }
}

void GELayerGradientLoader::applyPointProperty(GENode* node, GENode* parent, GEString* propertyName,
                                               const GEPoint& point, GEBReader* reader) {
    auto* layer = dynamic_cast<GELayerGradient*>(node);
    if (layer != nullptr && isPropertyNamed(propertyName, "vector")) {
        // The vector is taken as-is from readPointProperty, with no type or container resolution.
        layer->setVector(point);
    } else {
        // Other point names, such as anchorPoint, reach GENodeLoader's handler.
        GELayerLoader::applyPointProperty(node, parent, propertyName, point, reader);
    }
}

}  // namespace engine::extension
