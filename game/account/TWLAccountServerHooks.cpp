/*
 * Adapts the game's singletons to the account server's hooks. getMe copies the current social user
 * and the ranking into a TWLServerPlayer snapshot. The other hooks forward to
 * TWLEventTargetManager's screen stack, or to the migration-check screen when one is registered.
 */
#include "game/account/TWLAccountServerHooks.h"

#include "game/account/TWLMigrationCheckScreen.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

namespace {

TWLMigrationCheckScreen* migrationScreen() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // The registry size is checked first, so getTarget is asked only for an index inside it.
    // dynamic_cast gives null when that slot holds another screen type.
    if (screens->registry.size() <= static_cast<std::size_t>(ScreenId::kMigrationCheck)) {
        return nullptr;
    }
    return dynamic_cast<TWLMigrationCheckScreen*>(screens->getTarget(ScreenId::kMigrationCheck));
}

}  // namespace

std::optional<TWLServerPlayer> TWLAccountServerHooks::getMe() {
    TWLSocialManager* manager = TWLSocialManager::getInstance();
    TWLSocialUser* me = manager->getMe();
    if (me == nullptr) {
        // With no current user there is no player at all, rather than one with empty fields.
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
    // userCount is the size of the social manager's user list.
    player.userCount = manager->getUserList()->count();
    return player;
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

void TWLAccountServerHooks::showConnectionFailPopup() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A locked manager skips the push but still runs the targets already queued.
    if (!screens->isLocked()) {
        screens->pushTarget(ScreenId::kConnectionFail);
    }
    screens->runTargets(false);
}

bool TWLAccountServerHooks::isMigrationCheckWaiting() {
    const TWLMigrationCheckScreen* screen = migrationScreen();
    // False when the screen is not registered.
    return screen != nullptr && screen->isCancelOnForeground();
}

void TWLAccountServerHooks::onMigrationState(int state) {
    // Without the screen, the state is dropped.
    if (TWLMigrationCheckScreen* screen = migrationScreen()) {
        screen->onMigrationState(state);
    }
}

}  // namespace VRKLibrary
