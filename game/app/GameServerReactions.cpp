/*
 * Forwards two network-layer callbacks to game singletons: a failed request to the in-app shop
 * manager, and the final score query to the run's play data manager.
 */
#include "game/app/GameServerReactions.h"

#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/shop/TWLShopInAppItemManager.h"

namespace VRKLibrary {

void GameServerReactions::onRequestFailed(TWLHttpRequest* request) {
    TWLShopInAppItemManager::getInstance()->onServerRequestFailed(request);
}

int GameServerReactions::getFinalScore() {
    return TWLMainGamePlayDataManager::getInstance()->getFinalScore();
}

}  // namespace VRKLibrary
