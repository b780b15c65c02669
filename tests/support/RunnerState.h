#pragma once

#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLEffectManager.h"
#include "game/runner/TWLGameHudEffectManager.h"
#include "game/runner/TWLNormalEffectManager.h"
#include "game/runner/TWLResultEffectManager.h"

namespace testsupport {

// The shared effect managers go, with the sheets and animations they hold:
// the next run loads its effects again, as a new start does. Run while the
// resources they unload are still found.
inline void forgetEffectManagers() {
    VRKLibrary::TWLEffectManager::purgeSharedManager();
    VRKLibrary::TWBatchNodeEffectMgr::purgeSharedManager();
    VRKLibrary::TWLNormalEffectManager::purgeSharedManager();
    VRKLibrary::TWLGameHudEffectManager::purgeSharedManager();
    VRKLibrary::TWLResultEffectManager::purgeSharedManager();
}

}  // namespace testsupport
