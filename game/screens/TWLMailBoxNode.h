#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

// Stands in for the lobby's mailbox until the real panel is built: a named card.
class TWLMailBoxNode : public LobbyPanelPlaceholder {
public:
    TWLMailBoxNode() : LobbyPanelPlaceholder("Mailbox") {}
};

}  // namespace VRKLibrary
