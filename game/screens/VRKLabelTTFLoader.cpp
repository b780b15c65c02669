/*
 * Loads scene-file labels whose "string" property is a key into the localized texts. For a
 * GELabelTTF node that property is set through localizedString, which gives the translation or the
 * key itself; other properties and other nodes go to GENodeLoader's handling.
 */
#include "game/screens/VRKLabelTTFLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GELabelTTF.h"
#include "game/screens/localizedString.h"

namespace engine::extension {

VRKLabelTTFLoader* VRKLabelTTFLoader::create() {
    auto* loader = new VRKLabelTTFLoader();
    loader->autorelease();
    return loader;
}

void VRKLabelTTFLoader::applyTextProperty(GENode* node, GENode* parent, GEString* propertyName, GEString* text,
                                          GEBReader* reader) {
    auto* label = dynamic_cast<GELabelTTF*>(node);
    if (label != nullptr && isPropertyNamed(propertyName, "string")) {
        label->setString(VRKLibrary::localizedString(text != nullptr ? text->getCString() : ""));
    } else {
        GENodeLoader::applyTextProperty(node, parent, propertyName, text, reader);
    }
}

}  // namespace engine::extension
