/*
 * Builds TTF labels and maps six named properties onto them: fontName, string, fontSize, both
 * alignments and dimensions. Each apply method casts the node to GELabelTTF and handles only its
 * own property names. Anything else, including nodes of other types, goes to GENodeLoader's
 * version of the same hook, so shared properties still apply. Null strings become empty.
 */
#include "engine/extensions/GELabelTTFLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GELabelTTF.h"

namespace engine::extension {

GELabelTTFLoader* GELabelTTFLoader::create() {
    auto* loader = new GELabelTTFLoader();
    loader->autorelease();
    return loader;
}

GENode* GELabelTTFLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return GELabelTTF::create();
}

void GELabelTTFLoader::applyFontTTFProperty(GENode* node, GENode* parent, GEString* propertyName,
                                            GEString* fontName, GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    if (label != nullptr && isPropertyNamed(propertyName, "fontName")) {
        label->setFontName(fontName != nullptr ? fontName->getCString() : "");
    } else {
        GENodeLoader::applyFontTTFProperty(node, parent, propertyName, fontName, reader);
    }
}

void GELabelTTFLoader::applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                                         GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    if (label != nullptr && isPropertyNamed(propertyName, "string")) {
        label->setString(text != nullptr ? text->getCString() : "");
    } else {
        GENodeLoader::applyTextProperty(node, parent, propertyName, text, reader);
    }
}

void GELabelTTFLoader::applyScaledFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                                                GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    // Only fontSize is taken from the scaled-float hook; any other scaled float goes to the base
    // loader.
    if (label != nullptr && isPropertyNamed(propertyName, "fontSize")) {
        label->setFontSize(value);
    } else {
        GENodeLoader::applyScaledFloatProperty(node, parent, propertyName, value, reader);
    }
}

void GELabelTTFLoader::applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                                         GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    // Both alignments share the enum hook, and the raw integer is passed on as it arrives.
    if (label != nullptr && isPropertyNamed(propertyName, "horizontalAlignment")) {
        label->setHorizontalAlignment(value);
    } else if (label != nullptr && isPropertyNamed(propertyName, "verticalAlignment")) {
        label->setVerticalAlignment(value);
    } else {
        GENodeLoader::applyEnumProperty(node, parent, propertyName, value, reader);
    }
}

void GELabelTTFLoader::applySizeProperty(GENode* node, GENode* parent, GEString* propertyName, const GESize& size,
                                         GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    // dimensions sets the label's box size; any other size property goes to the base loader.
    if (label != nullptr && isPropertyNamed(propertyName, "dimensions")) {
        label->setDimensions(size);
    } else {
        GENodeLoader::applySizeProperty(node, parent, propertyName, size, reader);
    }
}

}  // namespace engine::extension
