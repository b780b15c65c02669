/*
 * Reacts to the application's life-cycle events through the registered game hooks. Becoming active
 * pauses a running run, entering the background updates the badge, and coming back tells a waiting
 * migration popup it was interrupted and, after a long absence, restarts the game at the loading
 * screen.
 */
#include "game/net/TWLAppStateManager.h"

#include <optional>

#include "engine/platform/GELog.h"
#include "game/foundation/ScreenId.h"
#include "game/net/LocalNotificationBridge.h"
#include "game/net/TWLGameServerHooks.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLTimeManager.h"

namespace VRKLibrary {

namespace {

// Told to the guest-migration popup when the game comes back while it waits.
constexpr int kMigrationStateInterrupted = 6;

TWLGameServerHooks* hooks() {
    return TWLHttpRequestManager::getInstance()->getGameHooks();
}

}  // namespace

void TWLAppStateManager::onWillResignActive() {}

void TWLAppStateManager::onDidBecomeActive() {
    TWLGameServerHooks* game = hooks();
    if (game->isRunInProgress() && !game->isRunPaused()) {
        game->pauseRun();
    }
}

void TWLAppStateManager::onDidEnterBackground() {
    const std::optional<TWLServerPlayer> me = hooks()->getMe();
    // Before the record is read, mailBoxCount is only the default 0, so the badge is left alone.
    if (me && me->recordRead) {
        setAppBadgeNumber(me->mailBoxCount);
    }
}

void TWLAppStateManager::onWillEnterForeground() {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    // Away time is the current time minus the stored background time.
    const double away = clock->getCurrentTime() - clock->getBackgroundTime();
    TWLGameServerHooks* game = hooks();
    const bool running = game->isRunInProgress();
    const double limit = running ? kAwayLimitInRunSeconds : kAwayLimitSeconds;
    // Told before the away check, so even a short absence interrupts the waiting popup.
    if (game->isMigrationCheckWaiting()) {
        game->onMigrationState(kMigrationStateInterrupted);
    }
    // Strictly below the limit nothing more happens; an absence equal to it restarts.
    if (away < limit) {
        return;
    }
    engine::GELog("away for %.0f seconds: the game starts again at the loading screen", away);
    if (running) {
        game->stopRun();
    }
    // A locked manager keeps its stack, and the runTargets call below then does nothing.
    if (!game->isScreenManagerLocked()) {
        game->clearTargets();
        game->pushTarget(ScreenId::kLoading);
    }
    game->runTargets(true);
}

}  // namespace VRKLibrary
