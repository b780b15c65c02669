#pragma once

#include <optional>

#include "game/run/TWLRunGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the run and the account answer them:
// the run's final score, the player from the social manager, which the
// common parameters of every request (member number, level) and the
// services below the account (notifications, application state) read, the
// game's screen manager, and the connection-fail popup of a failed request.
// The game's one hooks object; installGameHooks registers it with
// TWLHttpRequestManager::setGameHooks at launch. The run screen and the
// popups' texts keep the defaults until their subsystem derives from this.
class TWLAccountServerHooks : public TWLRunGameServerHooks {
public:

    // Empty without a player.
    std::optional<TWLServerPlayer> getMe() override;
    // Screen 49 over the display, unless the screen manager is locked (the
    // popup itself locks it, so a second failure never shows it twice).
    void showConnectionFailPopup() override;

    // TWLEventTargetManager's own operations (each skipped while it is locked).
    bool isScreenManagerLocked() override;
    void pushTarget(int screenId) override;
    void runTargets(bool replaceScene) override;
    void clearTargets() override;

    // The migration screen (51) while it asks to be stopped by the game's
    // return to the foreground; the stop goes to it as state 6.
    bool isMigrationCheckWaiting() override;
    void onMigrationState(int state) override;
};

}  // namespace VRKLibrary
