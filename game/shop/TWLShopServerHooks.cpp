/*
 * Connects the shop's server hooks to the real-money item manager's single instance. Purchase
 * paths are recognised there, and a purchase request that has to be ended cancels the pending
 * purchase by the transaction id it was sent with.
 */
#include "game/shop/TWLShopServerHooks.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/TWLShopInAppItemManager.h"

namespace VRKLibrary {

bool TWLShopServerHooks::isPurchasePath(const std::string& path) {
    return TWLShopInAppItemManager::getInstance()->isBuyPath(path);
}

void TWLShopServerHooks::finishPendingPurchase(VRKHttpRequest* request) {
    auto* gameRequest = dynamic_cast<VRKHttpGameServerRequest*>(request);
    const engine::GEDictionary* params = gameRequest != nullptr ? gameRequest->getParams() : nullptr;
    // Nothing is cancelled unless the request is a game-server request whose params hold a string
    // under "transactionId".
    const auto* id = params != nullptr ? dynamic_cast<const engine::GEString*>(params->objectForKey("transactionId"))
                                       : nullptr;
    if (id != nullptr) {
        TWLShopInAppItemManager::getInstance()->cancelPurchase(id->getString());
    }
}

void TWLShopServerHooks::onPurchaseRequestFailed(VRKHttpRequest*) {
    TWLShopInAppItemManager::getInstance()->onPurchaseRequestFailed();
}

}  // namespace VRKLibrary
