/*
 * Handles the two bool properties, "enabled" and "selected", by calling the matching setter on a
 * GEControl; other names and non-control nodes go to GENodeLoader.
 */
#include "engine/extensions/GEControlLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/extensions/GEControl.h"

namespace engine::extension {

void GEControlLoader::applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                        GEBReader* reader) {
    auto* control = dynamic_cast<GEControl*>(node);
    if (control != nullptr && isPropertyNamed(propertyName, "enabled")) {
        control->setEnabled(value);
    } else if (control != nullptr && isPropertyNamed(propertyName, "selected")) {
        control->setSelected(value);
    } else {
        GENodeLoader::applyBoolProperty(node, parent, propertyName, value, reader);
    }
}

}  // namespace engine::extension
