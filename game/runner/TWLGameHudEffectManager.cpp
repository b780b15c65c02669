/*
 * Makes the HUD's shared effect manager on the first accessor call. It keeps the plain node from
 * construction and loads its sheet's frames and the listed animation files through becomeShared.
 * It lets them go when deleted, before the base destructor removes the effects.
 */
#include "game/runner/TWLGameHudEffectManager.h"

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
        // Called after construction, so loadResources reaches this class's sheet and files.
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
    loadSheet(kSheet, kAnimationFiles, kAnimationFileCount);
}

void TWLGameHudEffectManager::unloadResources() {
    unloadSheet(kSheet, kAnimationFiles, kAnimationFileCount);
}

}  // namespace VRKLibrary
