#include "game/account/LoadingAppEventTarget.h"

#include "engine/platform/GELog.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

void LoadingAppEventTarget::buildUI() {
    BlankET::buildUI();
    // Every start begins the guest's dummy-friend rhythm anew, and the first
    // start gives the device's offline record its first values.
    TWLDummyFriendsManager::getInstance()->requestCounterReset();
    initLocalUserRecord();
    TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
    // Says why the screen stays empty.
    engine::GELog("LoadingAppEventTarget: the start-up loading is not built yet; nothing is loaded");
}

}  // namespace VRKLibrary
