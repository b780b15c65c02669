/*
 * Pushes the popup only while the screen manager is unlocked, but runs its targets in either case.
 */
#include "game/net/ConnectionFailPopup.h"

#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

void showConnectionFailPopup() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->pushTarget(ScreenId::kConnectionFail);
    }
    screens->runTargets(false);
}

}  // namespace VRKLibrary
