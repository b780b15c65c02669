/*
 * Drives the guest account migration as a popup. buildUI starts a TWLGuestMigrationDataConnect
 * with this screen as its delegate and holds the network wait. The connect reports its states to
 * onMigrationState, which shows the login-conflict popup when needed. The player's choice comes
 * back through onTargetPopped and opens a load or restore confirm; a confirmation sets
 * useServerAccount and asks the connect to migrate. A done migration restarts the stack at the
 * loading screen. A stop, a refusal or a missing popup schedules closeAll, which pops the popups
 * still up and then this screen.
 */
#include "game/screens/MigrationCheckPopupEventTarget.h"

#include "game/account/TWLGuestMigrationDataConnect.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKPoppedTarget.h"
#include "game/screens/TWLLoginConflictEventTarget.h"
#include "game/screens/TWLLoginConflictLoadEventTarget.h"
#include "game/screens/TWLLoginConflictRestoreEventTarget.h"

namespace VRKLibrary {

namespace {

TWLEventTargetManager* screens() {
    return TWLEventTargetManager::getInstance();
}

}  // namespace

MigrationCheckPopupEventTarget::MigrationCheckPopupEventTarget() = default;

MigrationCheckPopupEventTarget::~MigrationCheckPopupEventTarget() = default;

void MigrationCheckPopupEventTarget::buildUI() {
    // The connect kept by the previous releaseUI is destroyed only now, when a new showing begins.
    m_finishedConnect.reset();
    beginShowing();
    cancelOnForeground = true;
    // These track which popups are up, so closing pops only those.
    conflictShown = false;
    loadConfirmShown = false;
    restoreConfirmShown = false;
    connect = std::make_unique<TWLGuestMigrationDataConnect>();
    connect->start(this);
    screens()->networkWait().hold(this);
}

void MigrationCheckPopupEventTarget::releaseUI() {
    // A stop still pending must not close a screen already released.
    unschedule(engine::schedule_selector(&MigrationCheckPopupEventTarget::closeAll));
    cancelOnForeground = false;
    if (connect) {
        // The connect no longer reports here, and m_finishedConnect keeps it alive past releaseUI.
        connect->detachDelegate();
        m_finishedConnect = std::move(connect);
    }
    releaseAllObjects();
}

void MigrationCheckPopupEventTarget::stop() {
    // Closing goes through a schedule rather than inside the caller; closeAll unschedules itself,
    // so it runs once.
    schedule(engine::schedule_selector(&MigrationCheckPopupEventTarget::closeAll), 0.0f);
}

void MigrationCheckPopupEventTarget::onMigrationState(int state) {
    switch (state) {
        case TWLGuestMigrationDataConnect::kStateLogin:
            // The social network's own login may take the player out of the game and back.
            cancelOnForeground = false;
            break;
        case TWLGuestMigrationDataConnect::kStateCheck:
            cancelOnForeground = true;
            // Back on top of whatever this step's popups left above it.
            screens()->networkWait().hold(this);
            break;
        case TWLGuestMigrationDataConnect::kStateConflict: {
            // The wait is let go before the conflict popup goes over it.
            screens()->networkWait().release(this);
            auto* conflict = screens()->getTargetAs<TWLLoginConflictEventTarget>(ScreenId::kLoginConflict);
            // With no popup, no connect or no server user there is nothing to choose between, so
            // the popup closes.
            if (conflict == nullptr || connect == nullptr || connect->getServerUser() == nullptr) {
                stop();
                break;
            }
            conflict->serverUser = connect->getServerUser();
            screens()->showOver(ScreenId::kLoginConflict);
            conflictShown = true;
            break;
        }
        case TWLGuestMigrationDataConnect::kStateMigration:
            // Back on top of whatever this step's popups left above it.
            screens()->networkWait().hold(this);
            break;
        case TWLGuestMigrationDataConnect::kStateDone:
            screens()->networkWait().release(this);
            // While locked the stack is not changed, but the fade still runs.
            if (!screens()->isLocked()) {
                screens()->popTarget(this);
                screens()->clearTargets();
                screens()->pushTarget(ScreenId::kLoading);
            }
            screens()->runTargetsWithTransition(kRestartFadeSeconds);
            break;
        case TWLGuestMigrationDataConnect::kStateStopped:
            stop();
            break;
        default:
            break;
    }
}

void MigrationCheckPopupEventTarget::closeAll(float) {
    unschedule(engine::schedule_selector(&MigrationCheckPopupEventTarget::closeAll));
    // Closing first: the popups closed from here give no answer to act on.
    closeOnce(nullptr, engine::callfunc_selector(&MigrationCheckPopupEventTarget::closeWithPopups));
}

void MigrationCheckPopupEventTarget::closeWithPopups() {
    screens()->networkWait().release(this);
    // Each answer handler clears its flag, so only popups still waiting for an answer are popped
    // here.
    if (conflictShown) {
        conflictShown = false;
        screens()->popIfShown(ScreenId::kLoginConflict);
    }
    if (restoreConfirmShown) {
        restoreConfirmShown = false;
        screens()->popIfShown(ScreenId::kLoginConflictRestore);
    }
    if (loadConfirmShown) {
        loadConfirmShown = false;
        screens()->popIfShown(ScreenId::kLoginConflictLoad);
    }
    cancelOnForeground = false;
    popSelf();
}

void MigrationCheckPopupEventTarget::onTargetPopped(VRKEventTarget* popped) {
    if (isClosing() || popped == nullptr) {
        return;
    }
    switch (popped->targetId) {
        case ScreenId::kLoginConflict:
            onConflictChoice(popped);
            break;
        case ScreenId::kLoginConflictLoad:
            onLoadConfirmed(popped);
            break;
        case ScreenId::kLoginConflictRestore:
            onRestoreConfirmed(popped);
            break;
        default:
            break;
    }
}

void MigrationCheckPopupEventTarget::onConflictChoice(VRKEventTarget* popped) {
    // Null when the popped target is not the conflict popup; the choice is then kChoiceNone and
    // the popup stops.
    auto* conflict = poppedTargetAs<TWLLoginConflictEventTarget>(popped, ScreenId::kLoginConflict);
    conflictShown = false;
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    TWLSocialUser* serverUser = connect ? connect->getServerUser() : nullptr;
    const int choice = conflict != nullptr ? conflict->getChoice() : TWLLoginConflictEventTarget::kChoiceNone;
    // Syncing the device data keeps the local user and deletes the server user; loading the
    // account does the reverse.
    if (choice == TWLLoginConflictEventTarget::kChoiceSyncDeviceData) {
        if (auto* restore =
                screens()->getTargetAs<TWLLoginConflictRestoreEventTarget>(ScreenId::kLoginConflictRestore)) {
            restore->remainUser = me;
            restore->deletedUser = serverUser;
            screens()->showOver(ScreenId::kLoginConflictRestore);
            restoreConfirmShown = true;
            return;
        }
    } else if (choice == TWLLoginConflictEventTarget::kChoiceLoadFacebookAccount) {
        if (auto* load =
                screens()->getTargetAs<TWLLoginConflictLoadEventTarget>(ScreenId::kLoginConflictLoad)) {
            load->remainUser = serverUser;
            load->deletedUser = me;
            screens()->showOver(ScreenId::kLoginConflictLoad);
            loadConfirmShown = true;
            return;
        }
    }
    // Any other choice, or a confirm screen that cannot be found, ends the migration.
    stop();
}

void MigrationCheckPopupEventTarget::onLoadConfirmed(VRKEventTarget* popped) {
    auto* load = poppedTargetAs<TWLLoginConflictLoadEventTarget>(popped, ScreenId::kLoginConflictLoad);
    loadConfirmShown = false;
    if (load != nullptr && load->isConfirmed() && connect) {
        // True asks the connect to keep the server account over the device's.
        connect->useServerAccount = true;
        connect->requestMigration();
        return;
    }
    stop();
}

void MigrationCheckPopupEventTarget::onRestoreConfirmed(VRKEventTarget* popped) {
    auto* restore = poppedTargetAs<TWLLoginConflictRestoreEventTarget>(popped, ScreenId::kLoginConflictRestore);
    restoreConfirmShown = false;
    if (restore != nullptr && restore->isConfirmed() && connect) {
        // False keeps the device's account over the server's.
        connect->useServerAccount = false;
        connect->requestMigration();
        return;
    }
    stop();
}

}  // namespace VRKLibrary
