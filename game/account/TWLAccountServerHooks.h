#pragma once

#include <optional>

#include "game/run/TWLRunGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the run and the account answer them:
// the run's final score, the player from the social manager, which the
// common parameters of every request (member number, level) and the
// services below the account (notifications, application state) read, and
// the game's screen manager, on which the notice popups and the
// connection-fail popup (screen 49) are shown. The game's one hooks object;
// installGameHooks registers it with TWLHttpRequestManager::setGameHooks at
// launch. The other screens keep the defaults until their subsystem derives
// from this.
class TWLAccountServerHooks : public TWLRunGameServerHooks {
public:
    static constexpr int kConnectionFailPopupId = 49;

    // Empty without a player.
    std::optional<TWLServerPlayer> getMe() override;
    // Pushes screen 49 and adds it to the running scene, unless the screen
    // manager is locked (a popup is up already).
    void showConnectionFailPopup() override;
    bool isScreenManagerLocked() override;
    void pushTarget(int screenId) override;
    void runTargets(bool replaceScene) override;
    void clearTargets() override;
};

}  // namespace VRKLibrary
