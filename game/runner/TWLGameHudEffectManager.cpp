#include "game/runner/TWLGameHudEffectManager.h"

#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

namespace {

TWLGameHudEffectManager* s_shared = nullptr;

}  // namespace

const char* const TWLGameHudEffectManager::kAnimationFiles[kAnimationFileCount] = {
    "bq_game_eff_bonus_all_aniinfo.plist", "bq_game_eff_bonus_aniinfo.plist", "play_restart_aniinfo.plist",
    "play_restart2_aniinfo.plist"};

TWLGameHudEffectManager* TWLGameHudEffectManager::sharedManager() {
    if (s_shared == nullptr) {
        s_shared = new TWLGameHudEffectManager();
        s_shared->becomeShared();
    }
    return s_shared;
}

void TWLGameHudEffectManager::purgeSharedManager() {
    delete s_shared;
    s_shared = nullptr;
}

TWLGameHudEffectManager::~TWLGameHudEffectManager() {
    unloadResources();
}

void TWLGameHudEffectManager::loadResources() {
    if (loaded) {
        return;
    }
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    for (const char* file : kAnimationFiles) {
        VRKAnimationManager::getInstance()->loadAnimations(file);
    }
    loaded = true;
}

void TWLGameHudEffectManager::unloadResources() {
    if (!loaded) {
        return;
    }
    for (const char* file : kAnimationFiles) {
        VRKAnimationManager::getInstance()->unloadAnimations(file);
    }
    VRKUtils::getInstance()->removeSpriteFrames(kSheet);
    loaded = false;
}

}  // namespace VRKLibrary
