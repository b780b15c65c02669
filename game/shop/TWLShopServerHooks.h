#pragma once

#include <string>

#include "game/run/TWLRunGameServerHooks.h"

namespace VRKLibrary {

// The game hooks with the shop's real-money purchase: the purchase path is
// the buy path of the store protocol, and a failed purchase request reaches
// the purchase flow.
class TWLShopServerHooks : public TWLRunGameServerHooks {
public:
    bool isPurchasePath(const std::string& path) override;
    void finishPendingPurchase(VRKHttpRequest* request) override;
    void onPurchaseRequestFailed(VRKHttpRequest* request) override;
};

}  // namespace VRKLibrary
