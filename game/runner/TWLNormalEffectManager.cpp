#include "game/runner/TWLNormalEffectManager.h"

namespace VRKLibrary {

namespace {

TWLNormalEffectManager* s_shared = nullptr;

}  // namespace

TWLNormalEffectManager* TWLNormalEffectManager::sharedManager() {
    if (s_shared == nullptr) {
        s_shared = new TWLNormalEffectManager();
        s_shared->becomeShared();
    }
    return s_shared;
}

void TWLNormalEffectManager::purgeSharedManager() {
    delete s_shared;
    s_shared = nullptr;
}

}  // namespace VRKLibrary
