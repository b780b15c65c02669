/*
 * Helpers shared by the two editions' loading data connects: account lookups through the social
 * manager singleton, unhooking a finished connect from the notice and download managers, and
 * reporting steps to a connect's delegate. They keep no state of their own, and each call reads
 * the singletons as they are at that moment.
 */
#include "game/screens/DataConnectSupport.h"

#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/HNLLoadingDataConnectDelegate.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {
namespace dataconnect {

bool isCashItemListPath(const std::string& path) {
    TWLStuffCatalogue* catalogue = TWLSocialManager::getInstance()->getStuffCatalogue();
    // With no catalogue yet, only an exact match with the catalogue's constant path counts.
    return catalogue != nullptr ? catalogue->isCashItemListPath(path) : path == TWLStuffCatalogue::kCashItemListPath;
}

bool isHeldBySocialManager(const VRKSocialLoginData* loginData) {
    // A linear pass over every user that compares pointers only.
    for (TWLSocialUser* user : *TWLSocialManager::getInstance()->getUserList()) {
        if (user->getLoginData() == loginData) {
            return true;
        }
    }
    return false;
}

bool isLoginDataAlive(const VRKSocialLoginData* loginData, bool unclaimed) {
    // Null is never alive, and unclaimed data counts as alive without the search.
    return loginData != nullptr && (unclaimed || isHeldBySocialManager(loginData));
}

void forgetConnect(const TWLNoticeServerManagerDelegate* notices, const TWLFileDownloadManagerDelegate* downloads) {
    if (TWLNoticeServerManager* manager = TWLNoticeServerManager::existingInstance()) {
        manager->forgetDelegate(notices);
    }
    if (TWLFileDownloadManager* manager = TWLFileDownloadManager::existingInstance()) {
        manager->forgetDelegate(downloads);
    }
}

TWLSocialManager* social() {
    return TWLSocialManager::getInstance();
}

std::unique_ptr<VRKHttpListenerList> only(VRKHttpResponseInterface* listener) {
    return std::make_unique<VRKHttpListenerList>(1, listener);
}

template <class Delegate>
void report(Delegate* delegate, int number, bool isResult) {
    if (delegate != nullptr) {
        delegate->onLoadingStep(number);
    }
    if (isResult) {
        social()->setReady(true);
    }
}

// The template is defined here rather than in the header, so each delegate type that is used must
// be instantiated explicitly.
template void report<TWLLoadingDataConnectDelegate>(TWLLoadingDataConnectDelegate*, int, bool);
template void report<HNLLoadingDataConnectDelegate>(HNLLoadingDataConnectDelegate*, int, bool);

}  // namespace dataconnect
}  // namespace VRKLibrary
