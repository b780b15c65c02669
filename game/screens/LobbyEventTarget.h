#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the lobby until the real screen is built: a plain panel that
// names itself, so a player sees the start-up has ended. Like the lobby it
// looks once per start for a run whose result never reached the server and
// then offers the restore (screen 50). Its Play button starts a run with the
// player's last choices through the run's loading overlay (screen 6). It
// leaves the screens below it their input.
class LobbyEventTarget : public BlankET {
public:
    static constexpr int kRestoreConfirmId = 50;
    static constexpr int kRunLoadingId = 6;
    static constexpr const char* kTitle = "Lobby";
    static constexpr const char* kPlayText = "Play";
    // The Play button's centre in design points from the bottom left.
    static constexpr float kPlayY = 40.0f;

    // Fills the play data from the player, sends the before-play call and
    // shows the run's loading overlay.
    void onPlay(engine::GEObject* sender);

    bool blocksInputBelow() override { return false; }
    void buildUI() override;
    void releaseUI() override;
    // The restore check, once the lobby is on screen.
    void onFixedUpdate(float dt) override;

private:
    bool m_restoreChecked = false;
};

}  // namespace VRKLibrary
