/*
 * The default account hooks: nobody is logged in, the rank is 0, local mode is off, and every
 * change or run event is dropped. Subclasses override what they serve.
 */
#include "game/run/TWLRunAccountHooks.h"

namespace VRKLibrary {

std::optional<TWLRunPlayer> TWLRunAccountHooks::getMe() {
    return std::nullopt;
}

void TWLRunAccountHooks::setCurrentScore(int) {}

int TWLRunAccountHooks::sortAndGetMyRank() {
    return 0;
}

void TWLRunAccountHooks::updateDummyFriends() {}

void TWLRunAccountHooks::addCoins(int) {}

void TWLRunAccountHooks::addGems(int) {}

void TWLRunAccountHooks::addExp(int) {}

void TWLRunAccountHooks::setLevel(int) {}

void TWLRunAccountHooks::postScore(int) {}

bool TWLRunAccountHooks::isLocalMode() {
    return false;
}
void TWLRunAccountHooks::onRunStart() {}

void TWLRunAccountHooks::onRunFinished() {}

}  // namespace VRKLibrary
