#pragma once

#include <memory>

#include "game/account/TWLMigrationCheckScreen.h"
#include "game/foundation/PopupScreen.h"

namespace VRKLibrary {

class TWLGuestMigrationDataConnect;

// ScreenId::kMigrationCheck: an invisible blocking popup that runs a guest's
// move to the social network behind the network-wait overlay, shows the
// conflict popups (ScreenId::kLoginConflict, then kLoginConflictLoad or
// kLoginConflictRestore) when both accounts hold progress, and restarts the
// game at the loading screen once the move is done. Any failure or refusal
// closes everything and the player stays a guest.
class MigrationCheckPopupEventTarget : public PopupScreen, public TWLMigrationCheckScreen {
public:
    static constexpr float kRestartFadeSeconds = 0.5f;

    MigrationCheckPopupEventTarget();
    ~MigrationCheckPopupEventTarget() override;

    void buildUI() override;
    // The move ends with the popup: the foreground no longer cancels anything.
    void releaseUI() override;
    void onTargetPopped(VRKEventTarget* popped) override;
    void onMigrationState(int state) override;
    bool isCancelOnForeground() const override { return cancelOnForeground; }

    TWLGuestMigrationDataConnect* getConnect() const { return connect.get(); }

    std::unique_ptr<TWLGuestMigrationDataConnect> connect;
    bool cancelOnForeground = false;
    bool conflictShown = false;
    bool loadConfirmShown = false;
    bool restoreConfirmShown = false;

private:
    void closeAll(float dt);
    // The end of the close: the popups it showed go, then the popup itself.
    void closeWithPopups();
    void onConflictChoice(VRKEventTarget* popped);
    void onLoadConfirmed(VRKEventTarget* popped);
    void onRestoreConfirmed(VRKEventTarget* popped);
    void stop();

    // A connect whose popup closed while it was answering: kept until the
    // next showing so that it never goes while its own call runs.
    std::unique_ptr<TWLGuestMigrationDataConnect> m_finishedConnect;
};

}  // namespace VRKLibrary
