#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the lobby until the real screen is built: a plain panel that
// names itself, so a player sees the start-up has ended. Like the lobby it
// looks once per start for a run whose result never reached the server and
// then offers the restore (screen 50), and sends paid store purchases that
// the server never confirmed again at every entry. It leaves the screens below it their
// input.
class LobbyEventTarget : public BlankET {
public:
    static constexpr int kRestoreConfirmId = 50;
    static constexpr const char* kTitle = "Lobby";

    bool blocksInputBelow() override { return false; }
    void buildUI() override;
    void releaseUI() override;
    // The restore check, once the lobby is on screen.
    void onFixedUpdate(float dt) override;

private:
    bool m_restoreChecked = false;
};

}  // namespace VRKLibrary
