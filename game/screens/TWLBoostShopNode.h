#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

// Stands in for the lobby's boost selection panel until the real panel is
// built: a named card; the boosts chosen are the player's last ones.
class TWLBoostShopNode : public LobbyPanelPlaceholder {
public:
    TWLBoostShopNode() : LobbyPanelPlaceholder("Boosts") {}

    // The player's coins cover the catalogue's coin prices of the chosen
    // boosts; false without a player.
    bool canAffordSelection() const;
    // The coin price of the chosen boosts.
    static int selectionCost();
};

}  // namespace VRKLibrary
