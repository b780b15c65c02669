#pragma once

#include <optional>

#include "game/net/TWLGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the account answers them: the player
// from the social manager, which the
// common parameters of every request (member number, level) and the
// services below the account (notifications, application state) read, the
// game's screen manager, and the connection-fail popup of a failed request.
// The run and the shop above derive their answers from this; the game's one
// hooks object is registered with TWLHttpRequestManager::setGameHooks at
// launch. The popups' texts keep the defaults.
class TWLAccountServerHooks : public TWLGameServerHooks {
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
