#include "game/net/TWLGameServerHooks.h"

#include "engine/platform/linux/GELog.h"

namespace VRKLibrary {

std::optional<TWLServerPlayer> TWLGameServerHooks::getMe() {
    return std::nullopt;
}

int TWLGameServerHooks::getEdition() {
    return kEditionThisGame;
}

std::string TWLGameServerHooks::getCountryCode() {
    return std::string();
}

bool TWLGameServerHooks::isPurchasePath(const std::string& path) {
    return path == kPlatformStorePurchasePath;
}

void TWLGameServerHooks::finishPendingPurchase() {}

void TWLGameServerHooks::showConnectionFailPopup() {
    engine::GELog("the game server could not be reached; every pending request was cancelled");
}

}  // namespace VRKLibrary
