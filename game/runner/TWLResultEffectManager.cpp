#include "game/runner/TWLResultEffectManager.h"

#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

namespace {

TWLResultEffectManager* s_shared = nullptr;

}  // namespace

TWLResultEffectManager* TWLResultEffectManager::sharedManager() {
    if (s_shared == nullptr) {
        s_shared = new TWLResultEffectManager();
        s_shared->becomeShared();
    }
    return s_shared;
}

void TWLResultEffectManager::purgeSharedManager() {
    delete s_shared;
    s_shared = nullptr;
}

TWLResultEffectManager::~TWLResultEffectManager() {
    unloadResources();
}

void TWLResultEffectManager::loadResources() {
    if (loaded) {
        return;
    }
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    loaded = true;
}

void TWLResultEffectManager::unloadResources() {
    if (!loaded) {
        return;
    }
    VRKUtils::getInstance()->removeSpriteFrames(kSheet);
    loaded = false;
}

}  // namespace VRKLibrary
