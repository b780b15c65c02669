#pragma once

#include "game/screens/LobbyPanelPlaceholder.h"

namespace VRKLibrary {

class TWLSocialUser;

// Stands in for the lobby's ranking board until the real board is built: a
// named card that says whether it shows its login panel or its ranking
// table, and has no friend to select.
class TWLMainRankBackground : public LobbyPanelPlaceholder {
public:
    static constexpr int kInnerNone = 0;
    static constexpr int kInnerLogin = 1;
    static constexpr int kInnerTable = 2;

    TWLMainRankBackground() : LobbyPanelPlaceholder("Ranking") {}

    void showLoginPanel() { m_inner = kInnerLogin; }
    void showRankTable() { m_inner = kInnerTable; }
    void reloadRankTable() { ++m_reloads; }
    void scrollRankTableToPlayer() {}
    TWLSocialUser* getSelectedFriend() const { return nullptr; }

    int getInnerPanel() const { return m_inner; }
    int getReloadCount() const { return m_reloads; }

private:
    int m_inner = kInnerNone;
    int m_reloads = 0;
};

}  // namespace VRKLibrary
