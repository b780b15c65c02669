/*
 * Both functions check the manager's lock before each change to the stack, yet always run the
 * targets. With true, the stack replaces the scene; with false, the pushed screen joins the
 * running one.
 */
#include "game/devscreens/DevScreenSwitch.h"

#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

void showScreensAlone(std::initializer_list<int> screenIds) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->clearTargets();
    }
    for (int id : screenIds) {
        if (!screens->isLocked()) {
            screens->pushTarget(id);
        }
    }
    screens->runTargets(true);
}

void showScreenOver(int screenId) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (!screens->isLocked()) {
        screens->pushTarget(screenId);
    }
    screens->runTargets(false);
}

}  // namespace VRKLibrary
