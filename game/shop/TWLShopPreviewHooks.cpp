/*
 * Keeps the process-wide preview hooks in a function-local static. It starts at a default instance
 * whose node factories return null. install swaps the pointer and current reads it.
 */
#include "game/shop/TWLShopPreviewHooks.h"

namespace VRKLibrary {

namespace {

// With replace false the pointer is only read; with replace true, a null replacement restores the
// defaults.
TWLShopPreviewHooks* installedHooks(TWLShopPreviewHooks* replacement, bool replace) {
    static TWLShopPreviewHooks defaults;
    static TWLShopPreviewHooks* hooks = &defaults;
    if (replace) {
        hooks = replacement != nullptr ? replacement : &defaults;
    }
    return hooks;
}

}  // namespace

engine::GENode* TWLShopPreviewHooks::createCharacterNode(const std::string&) {
    return nullptr;
}

engine::GENode* TWLShopPreviewHooks::createPetNode(const std::string&) {
    return nullptr;
}

void TWLShopPreviewHooks::install(TWLShopPreviewHooks* hooks) {
    installedHooks(hooks, true);
}

TWLShopPreviewHooks* TWLShopPreviewHooks::current() {
    return installedHooks(nullptr, false);
}

}  // namespace VRKLibrary
