#include "game/run/TWLRunSceneHooks.h"

#include "game/run/TWLResultShowManager.h"

namespace VRKLibrary {

bool TWLRunSceneHooks::isTutorialOn() {
    return false;
}

bool TWLRunSceneHooks::isTutorialTouchShowing() {
    return false;
}

bool TWLRunSceneHooks::showTutorialTip(int, int, int) {
    return false;
}

void TWLRunSceneHooks::resetResultSequence() {
    TWLResultShowManager::getInstance()->reset();
}

int TWLRunSceneHooks::nextResultScreenId() {
    return TWLResultShowManager::getInstance()->nextEventTargetId();
}

}  // namespace VRKLibrary
