#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/foundation/TWLAppConfig.h"

namespace VRKLibrary {

class VRKHttpRequest;

// The player as the network layer and the services above it see it.
struct TWLServerPlayer {
    int memberSeq = 0;
    int level = 1;
    // No login data, or the offline login.
    bool offline = true;
    // The login kind (1 to 7); 0 without login data.
    int loginType = 0;
    // The record has been filled from the server.
    bool recordRead = false;
    int lifeCount = 0;
    // Milliseconds since 1970 from which the next life is counted.
    std::int64_t lifeRestoredTime = 0;
    int mailBoxCount = 0;
    // Position (from 0) in the score-ordered user list, and that list's length.
    int rank = 0;
    int userCount = 0;
};

// What a notice popup (screens 46 update, 47 notice, 48 maintenance) is given.
struct TWLNoticePopupContent {
    std::string title;
    std::string message;
    std::string link;
    // The notice's id; written for screen 47.
    std::string noticeId;
    // The link button opens the link on every press instead of closing.
    bool updateNotice = false;
};

// What the network layer and the services built on it (notices, local
// notifications, the application's state) need of the subsystems above
// them: the player's account, the edition and device, the shop's store
// purchase, the run's score, the screen manager and a few of its screens.
// Those subsystems register an implementation with
// TWLHttpRequestManager::setGameHooks; until then these defaults answer:
// nobody is logged in, the configured edition and the device's country, the
// platform store's purchase path with nothing pending, no run, no screens
// (a logged line instead of each screen shown), and popup texts kept here.
class TWLGameServerHooks {
public:
    static constexpr int kEditionThisGame = TWLAppConfig::kEditionThisGame;
    static constexpr int kEditionOther = TWLAppConfig::kEditionOther;
    static constexpr char kPlatformStorePurchasePath[] = "shop/buyCashItem.vq";

    virtual ~TWLGameServerHooks() = default;

    // The player's own user; empty when nobody is logged in.
    virtual std::optional<TWLServerPlayer> getMe();
    virtual int getEdition();
    // The device locale's country code as gathered at start-up.
    virtual std::string getCountryCode();
    // Whether the path is the purchase path of the shop's current store protocol.
    virtual bool isPurchasePath(const std::string& path);
    // The server refused the purchase request for good (code 312): the shop
    // ends that request's store transaction at the store.
    virtual void finishPendingPurchase(VRKHttpRequest* request);
    // Any failure of a purchase request (after the one above, for 312): the
    // shop stops waiting for it.
    virtual void onPurchaseRequestFailed(VRKHttpRequest* request);
    // Shows the connection-fail popup (unless the screen manager is locked).
    virtual void showConnectionFailPopup();
    // The current run's final score; the offline server keeps the value it
    // had when a request was queued.
    virtual int getFinalScore();

    // The screen manager: pushing and running do nothing while it is locked.
    virtual bool isScreenManagerLocked();
    virtual void pushTarget(int screenId);
    // True makes the stacked screens the new scene; false adds the top one
    // to the running scene.
    virtual void runTargets(bool replaceScene);
    virtual void clearTargets();

    // The run screen (screen 7): a run is in progress, it is paused; pausing
    // shows the pause popup.
    virtual bool isRunInProgress();
    virtual bool isRunPaused();
    virtual void pauseRun();
    virtual void stopRun();

    // The guest-migration popup (screen 51) waits for the server's answer.
    virtual bool isMigrationCheckWaiting();
    virtual void onMigrationState(int state);

    // The notice popups 46, 47 and 48.
    virtual void setNoticePopup(int screenId, const TWLNoticePopupContent& content);
    virtual TWLNoticePopupContent getNoticePopup(int screenId);

private:
    std::map<int, TWLNoticePopupContent> m_noticePopups;
};

}  // namespace VRKLibrary
