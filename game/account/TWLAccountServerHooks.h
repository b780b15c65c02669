#pragma once

#include <optional>

#include "game/net/TWLGameServerHooks.h"

namespace VRKLibrary {

// The player as the network layer sees it, from the social manager: the
// common parameters of every request (member number, level) and the
// services below the account (notifications, application state) read it.
// Registered with TWLHttpRequestManager::setGameHooks by whoever assembles
// the game's hooks.
class TWLAccountServerHooks : public TWLGameServerHooks {
public:
    // Empty without a player.
    std::optional<TWLServerPlayer> getMe() override;
};

}  // namespace VRKLibrary
