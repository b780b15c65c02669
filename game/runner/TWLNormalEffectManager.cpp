/*
 * Keeps one TWLNormalEffectManager for the whole program: sharedManager creates it on the first
 * call, and purgeSharedManager deletes it so that the next call builds a fresh one.
 */
#include "game/runner/TWLNormalEffectManager.h"

namespace VRKLibrary {

namespace {

TWLNormalEffectManager* s_sharedNormalManager = nullptr;

}  // namespace

TWLNormalEffectManager* TWLNormalEffectManager::sharedManager() {
    if (s_sharedNormalManager == nullptr) {
        s_sharedNormalManager = new TWLNormalEffectManager();
        s_sharedNormalManager->becomeShared();
    }
    return s_sharedNormalManager;
}

void TWLNormalEffectManager::purgeSharedManager() {
    delete s_sharedNormalManager;
    s_sharedNormalManager = nullptr;
}

}  // namespace VRKLibrary
