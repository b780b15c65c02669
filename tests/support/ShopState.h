#pragma once

#include "game/shop/SKPaymentQueue.h"
#include "game/shop/SKProductsRequest.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/VRKInAppStoreIOS.h"

namespace testsupport {

// The store and the real-money flow as a new start of the game finds them:
// their objects go, the payment queue's file stays and is read again.
inline void forgetStore() {
    VRKLibrary::TWLShopInAppItemManager::purgeInstance();
    VRKLibrary::VRKInAppStoreIOS::purgeSharedInAppStore();
    VRKLibrary::SKPaymentQueue::purgeDefaultQueue();
    VRKLibrary::SKProductsRequest::setScriptedFailure(false);
}

}  // namespace testsupport
