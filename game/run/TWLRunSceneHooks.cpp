/*
 * Default run-screen hooks, each answering with one call to a manager singleton: the tutorial
 * setting, whether the tutorial touch screen is shown, and the result show sequence's reset and
 * next screen id.
 */
#include "game/run/TWLRunSceneHooks.h"

#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/run/TWLResultShowManager.h"

namespace VRKLibrary {

bool TWLRunSceneHooks::isTutorialOn() {
    return TWLTutorialManager::getInstance()->isSettingOn();
}

bool TWLRunSceneHooks::isTutorialTouchShowing() {
    return TWLEventTargetManager::getInstance()->isShown(ScreenId::kTutorialTouch);
}

void TWLRunSceneHooks::resetResultSequence() {
    TWLResultShowManager::getInstance()->reset();
}

int TWLRunSceneHooks::nextResultScreenId() {
    return TWLResultShowManager::getInstance()->nextEventTargetId();
}

}  // namespace VRKLibrary
