/*
 * Wraps a colour in an autoreleased object so dictionaries can hold it.
 */
#include "engine/extensions/GEColor3bObject.h"

namespace engine::extension {

GEColor3bObject* GEColor3bObject::create(const Color3B& color) {
    auto* object = new GEColor3bObject(color);
    object->autorelease();
    return object;
}

}  // namespace engine::extension
