#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

// Stands in for the lobby's offline-mode panel until the real panel is built: a named card.
class TWLMainOfflineModeNode : public LobbyPanelPlaceholder {
public:
    TWLMainOfflineModeNode() : LobbyPanelPlaceholder("Offline mode") {}
};

}  // namespace VRKLibrary
