#include "game/screens/DataConnectSupport.h"

#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"

namespace VRKLibrary {
namespace dataconnect {

bool isCashItemListPath(const std::string& path) {
    TWLStuffCatalogue* catalogue = TWLSocialManager::getInstance()->getStuffCatalogue();
    return catalogue != nullptr ? catalogue->isCashItemListPath(path) : path == TWLStuffCatalogue::kCashItemListPath;
}

bool isHeldBySocialManager(const VRKSocialLoginData* loginData) {
    for (TWLSocialUser* user : *TWLSocialManager::getInstance()->getUserList()) {
        if (user->getLoginData() == loginData) {
            return true;
        }
    }
    return false;
}

}  // namespace dataconnect
}  // namespace VRKLibrary
