#include "game/run/TWLRunSceneHooks.h"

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

void TWLRunSceneHooks::resetResultSequence() {}

int TWLRunSceneHooks::nextResultScreenId() {
    return kLobbyScreenId;
}

}  // namespace VRKLibrary
