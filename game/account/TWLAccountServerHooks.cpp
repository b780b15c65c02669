#include "game/account/TWLAccountServerHooks.h"

#include "game/account/TWLSocialManager.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

std::optional<TWLServerPlayer> TWLAccountServerHooks::getMe() {
    TWLSocialManager* manager = TWLSocialManager::getInstance();
    TWLSocialUser* me = manager->getMe();
    if (me == nullptr) {
        return std::nullopt;
    }
    TWLServerPlayer player;
    player.memberSeq = me->getMemberSeq();
    player.level = me->getLevel();
    player.offline = me->isOfflineUser();
    player.loginType = me->getLoginType();
    player.recordRead = me->isRecordLoaded();
    player.lifeCount = me->getLifeCount();
    player.lifeRestoredTime = me->getLifeRestoredTime();
    player.mailBoxCount = me->getMailBoxCount();
    player.rank = manager->getMyRank();
    player.userCount = manager->getUserList()->count();
    return player;
}

void TWLAccountServerHooks::showConnectionFailPopup() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (screens->isLocked()) {
        return;
    }
    screens->pushTarget(kConnectionFailPopupId);
    screens->runTargets(false);
}

bool TWLAccountServerHooks::isScreenManagerLocked() {
    return TWLEventTargetManager::getInstance()->isLocked();
}

void TWLAccountServerHooks::pushTarget(int screenId) {
    TWLEventTargetManager::getInstance()->pushTarget(screenId);
}

void TWLAccountServerHooks::runTargets(bool replaceScene) {
    TWLEventTargetManager::getInstance()->runTargets(replaceScene);
}

void TWLAccountServerHooks::clearTargets() {
    TWLEventTargetManager::getInstance()->clearTargets();
}

}  // namespace VRKLibrary
