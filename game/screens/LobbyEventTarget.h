#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the lobby until the real screen is built: a plain panel that
// names itself, so a player sees the start-up has ended. Like the lobby it
// looks once per start for a run whose result never reached the server and
// then offers the restore (screen 50). It leaves the screens below it their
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

    // The panels switch the lobby's content; until the lobby's panels are
    // built the stand-in only remembers the mode it was asked for.
    virtual void setContentMode(int mode);
    int getContentMode() const { return m_contentMode; }
    int getPreviousMode() const { return m_previousMode; }
    // The checks the lobby makes each time it is shown; counted here.
    virtual void runArrivalChecks() { ++m_arrivalCheckCount; }
    int getArrivalCheckCount() const { return m_arrivalCheckCount; }

private:
    int m_contentMode = -1;
    int m_previousMode = -1;
    int m_arrivalCheckCount = 0;
    bool m_restoreChecked = false;
};

}  // namespace VRKLibrary
