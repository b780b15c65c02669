/*
 * Default hooks: no current player, no tip showing, and showTip does nothing.
 */
#include "game/foundation/TWLTutorialHooks.h"

namespace VRKLibrary {

std::optional<TWLTutorialPlayer> TWLTutorialHooks::getCurrentPlayer() {
    return std::nullopt;
}

bool TWLTutorialHooks::isTipShowing() {
    return false;
}

void TWLTutorialHooks::showTip(int, int, int, VRKBaseObject*) {}

}  // namespace VRKLibrary
