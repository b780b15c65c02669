/*
 * Reacts to application life-cycle events through the game's singletons: the run, the social
 * manager's own user, the clock and the screen stack. On return to the foreground the time away is
 * compared with a limit chosen by whether a run is in progress, and past it the screen stack is
 * replaced by the loading screen.
 */
#include "game/app/TWLAppStateManager.h"

#include "engine/platform/GELog.h"
#include "game/account/TWLMigrationCheckScreen.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/LocalNotificationBridge.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/GameEventTarget.h"

namespace VRKLibrary {

namespace {

// Told to the guest-migration popup when the game comes back while it waits.
constexpr int kMigrationStateInterrupted = 6;

TWLMigrationCheckScreen* migrationScreen() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Returns null unless the migration popup id is registered, and only then asks for it as that
    // class.
    if (!screens->isRegistered(ScreenId::kMigrationCheck)) {
        return nullptr;
    }
    return screens->getTargetAs<TWLMigrationCheckScreen>(ScreenId::kMigrationCheck);
}

}  // namespace

void TWLAppStateManager::onWillResignActive() {}

void TWLAppStateManager::onDidBecomeActive() {
    GameEventTarget* run = GameEventTarget::shared();
    if (run != nullptr && run->isRunning() && !run->isPaused()) {
        run->pause();
    }
}

void TWLAppStateManager::onDidEnterBackground() {
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // The badge is set only once the record is loaded; before that it is left unchanged.
    if (me != nullptr && me->isRecordLoaded()) {
        setAppBadgeNumber(me->getMailBoxCount());
    }
}

void TWLAppStateManager::onWillEnterForeground() {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    const double away = clock->getCurrentTime() - clock->getBackgroundTime();
    GameEventTarget* run = GameEventTarget::shared();
    const bool running = run != nullptr && run->isRunning();
    const double limit = running ? kAwayLimitInRunSeconds : kAwayLimitSeconds;
    TWLMigrationCheckScreen* migration = migrationScreen();
    // Handled before the away check, so the popup hears of the interruption even after a short
    // absence.
    if (migration != nullptr && migration->isCancelOnForeground()) {
        migration->onMigrationState(kMigrationStateInterrupted);
    }
    // Example: 700 s away leaves a run untouched (limit 10800) but, outside a run (limit 600),
    // restarts at the loading screen.
    if (away < limit) {
        return;
    }
    engine::GELog("away for %.0f seconds: the game starts again at the loading screen", away);
    if (running) {
        run->stopRun();
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A locked stack keeps its screens, yet runTargets still runs.
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(ScreenId::kLoading);
    }
    screens->runTargets(true);
}

}  // namespace VRKLibrary
