/*
 * Sets a menu item's callback and enabled flag, checking the node with dynamic_cast. Any other
 * node or name is passed to GENodeLoader.
 */
#include "engine/extensions/GEMenuItemLoader.h"

#include "engine/extensions/GEBPropertyName.h"
#include "engine/render/GEMenuItem.h"

namespace engine::extension {

void GEMenuItemLoader::applyBlockProperty(GENode* node, GENode* parent, GEString* propertyName,
                                          GEBMenuBinding* binding, GEBReader* reader) {
    auto* item = dynamic_cast<GEMenuItem*>(node);
    if (item != nullptr && isPropertyNamed(propertyName, "block")) {
        // binding is null when readBlockProperty found no target, selector name or handler; the
        // item then keeps whatever target it had.
        if (binding != nullptr) {
            // Target and handler are copied out because the binding is freed as soon as
            // readAndApplyProperty's case ends.
            item->setTarget(binding->target, binding->handler);
        }
    } else {
        GENodeLoader::applyBlockProperty(node, parent, propertyName, binding, reader);
    }
}

void GEMenuItemLoader::applyBoolProperty(GENode* node, GENode* parent, GEString* propertyName, bool value,
                                         GEBReader* reader) {
    auto* item = dynamic_cast<GEMenuItem*>(node);
    if (item != nullptr && isPropertyNamed(propertyName, "isEnabled")) {
        item->setEnabled(value);
    } else {
        // GENodeLoader still handles visible and ignoreAnchorPointForPosition for menu items.
        GENodeLoader::applyBoolProperty(node, parent, propertyName, value, reader);
    }
}

}  // namespace engine::extension
