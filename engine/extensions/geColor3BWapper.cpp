/*
 * Builds the wrapper as an autoreleased object holding its own copy of the colour.
 */
#include "engine/extensions/geColor3BWapper.h"

namespace engine::extension {

geColor3BWapper* geColor3BWapper::create(const Color3B& color) {
    auto* wrapper = new geColor3BWapper(color);
    wrapper->autorelease();
    return wrapper;
}

}  // namespace engine::extension
