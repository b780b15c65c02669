/*
 * Keeps one TWLResultEffectManager, created on the first sharedManager call and deleted by
 * purgeSharedManager. Its resources are the result_effect sheet alone.
 */
#include "game/runner/TWLResultEffectManager.h"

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
    // Deleting the manager also unloads its sheet, so purgeSharedManager frees the sheet without a
    // separate unloadResources call.
    unloadResources();
}

void TWLResultEffectManager::loadResources() {
    loadSheet(kSheet, nullptr, 0);
}

void TWLResultEffectManager::unloadResources() {
    unloadSheet(kSheet, nullptr, 0);
}

}  // namespace VRKLibrary
