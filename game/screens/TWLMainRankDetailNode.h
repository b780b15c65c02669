#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

class TWLSocialUser;

// Stands in for the lobby's friend detail panel until the real panel is built: a named card
// showing nobody in particular.
class TWLMainRankDetailNode : public LobbyPanelPlaceholder {
public:
    TWLMainRankDetailNode() : LobbyPanelPlaceholder("Friend") {}

    // False for no friend: the lobby then drops the panel.
    bool setUser(TWLSocialUser* user) { return user != nullptr; }
};

}  // namespace VRKLibrary
