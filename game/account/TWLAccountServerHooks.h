#pragma once

#include <optional>

#include "game/run/TWLRunGameServerHooks.h"

namespace VRKLibrary {

// The network layer's hooks as far as the run and the account answer them:
// the run's final score, and the player from the social manager, which the
// common parameters of every request (member number, level) and the
// services below the account (notifications, application state) read. The
// game's one hooks object; installGameHooks registers it with
// TWLHttpRequestManager::setGameHooks at launch. The screens and popups keep
// the defaults until their subsystem derives from this.
class TWLAccountServerHooks : public TWLRunGameServerHooks {
public:
    // Empty without a player.
    std::optional<TWLServerPlayer> getMe() override;
};

}  // namespace VRKLibrary
