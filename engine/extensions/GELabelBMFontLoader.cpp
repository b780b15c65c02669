/*
 * Builds bitmap-font labels for the reader and applies the two properties that belong only to
 * them. fntFile sets the font file and string sets the text, and a null value becomes an empty
 * string. Any other property, or a node that is not a GELabelBMFont, goes to the base loader's
 * version of the same hook.
 */
#include "engine/extensions/GELabelBMFontLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GELabelBMFont.h"

namespace engine::extension {

GELabelBMFontLoader* GELabelBMFontLoader::create() {
    auto* loader = new GELabelBMFontLoader();
    loader->autorelease();
    return loader;
}

GENode* GELabelBMFontLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    return GELabelBMFont::create();
}

void GELabelBMFontLoader::applyFntFileProperty(GENode* node, GENode* parent, GEString* propertyName,
                                               GEString* fntFile, GEBReader* reader) {
    // The cast fails for nodes of other types, which then fall through to the base handler.
    auto* label = dynamic_cast<GELabelBMFont*>(node);
    if (label != nullptr && isPropertyNamed(propertyName, "fntFile")) {
        label->setFntFile(fntFile != nullptr ? fntFile->getCString() : "");
    } else {
        GENodeLoader::applyFntFileProperty(node, parent, propertyName, fntFile, reader);
    }
}

void GELabelBMFontLoader::applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                                            GEBReader* reader) {
    auto* label = dynamic_cast<GELabelBMFont*>(node);
    if (label != nullptr && isPropertyNamed(propertyName, "string")) {
        label->setString(text != nullptr ? text->getCString() : "");
    } else {
        GENodeLoader::applyTextProperty(node, parent, propertyName, text, reader);
    }
}

}  // namespace engine::extension
