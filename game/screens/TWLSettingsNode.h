#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

// Stands in for the lobby's settings panel until the real panel is built: a named card.
class TWLSettingsNode : public LobbyPanelPlaceholder {
public:
    TWLSettingsNode() : LobbyPanelPlaceholder("Settings") {}
};

}  // namespace VRKLibrary
