#include "game/runner/TWLResultEffectManager.h"

#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

namespace {

TWLResultEffectManager* s_sharedResultManager = nullptr;

}  // namespace

TWLResultEffectManager* TWLResultEffectManager::sharedManager() {
    if (s_sharedResultManager == nullptr) {
        s_sharedResultManager = new TWLResultEffectManager();
        s_sharedResultManager->becomeShared();
    }
    return s_sharedResultManager;
}

void TWLResultEffectManager::purgeSharedManager() {
    delete s_sharedResultManager;
    s_sharedResultManager = nullptr;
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
