#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

// Stands in for the lobby's weekly result panel until the real panel is built: a named card
// that the lobby tells when it has turned in.
class TWLMainWeeklyResultNode : public LobbyPanelPlaceholder {
public:
    TWLMainWeeklyResultNode() : LobbyPanelPlaceholder("Weekly results") {}

    // The lobby's flip has shown the panel.
    void startLoading() { m_loadingStarted = true; }
    bool isLoadingStarted() const { return m_loadingStarted; }

private:
    bool m_loadingStarted = false;
};

}  // namespace VRKLibrary
