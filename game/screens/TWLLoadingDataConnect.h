#pragma once

#include <memory>

#include "game/account/VRKSocialLoginDelegate.h"
#include "game/net/TWLFileDownloadManagerDelegate.h"
#include "game/net/TWLNoticeServerManagerDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class TWLLoadingDataConnectDelegate;
class VRKFacebookLoginData;

// The start-up login and data flow of this edition: the notice check, the
// data-file downloads, the choice of login (guest on a device that never
// logged in through the social network, offline play for a returning player
// whose session is closed at the title, else the social network), the
// player's record and then the server data the lobby needs (server time,
// friends, both shop lists, owned items). It reports steps and one result to
// its delegate and never changes screens or loads the data tables itself.
// Without a game server in the settings it plays offline, and a log-in from
// the lobby says so in a message box. A plain object: its creator deletes it.
// Main thread only.
class TWLLoadingDataConnect : public VRKHttpResponseInterface,
                              public VRKSocialLoginDelegate,
                              public TWLNoticeServerManagerDelegate,
                              public TWLFileDownloadManagerDelegate {
public:
    static constexpr int kStepSocialLogin = 1;
    static constexpr int kStepRecord = 2;
    static constexpr int kStepServerData = 3;
    static constexpr int kResultServerState = 4;
    static constexpr int kResultDone = 5;
    static constexpr int kResultFailed = 6;
    static constexpr char kReqRetainCountLog[] = "Req Retain Count : %d";
    // The message box of a log-in from the lobby when no game server is set.
    static constexpr char kNoServerTitle[] = "Log in";
    static constexpr char kNoServerMessage[] = "No game server is set up, so the game plays offline.";

    TWLLoadingDataConnect();
    // Logs an abandoned social login out (offline play was chosen), detaches
    // from it, marks the social manager ready and withdraws from every
    // pending request, notice check and download pass.
    ~TWLLoadingDataConnect() override;

    // The whole flow; fromTitle is true for the start-up screen, false for
    // the lobby's panels. The delegate may be null.
    void start(TWLLoadingDataConnectDelegate* delegate, bool fromTitle);
    // Straight to offline play against the local fake server.
    void continueOffline(TWLLoadingDataConnectDelegate* delegate);
    // The offline connect's way in: the delegate first, then continueOffline.
    void startOffline(TWLLoadingDataConnectDelegate* delegate);

    void onNoticeCheckFinished(bool blocked) override;
    void onFileDownloadFinished() override;
    void onSocialLogin(int result) override;
    // Always true: the request's other listeners are told too.
    bool onHttpResponse(VRKHttpRequest* request) override;

    int getPendingRequests() const { return m_pendingRequests; }
    bool isOfflineChosen() const { return m_offlineChosen; }
    VRKFacebookLoginData* getSocialLoginData() const { return m_socialLoginData; }

    TWLLoadingDataConnect(const TWLLoadingDataConnect&) = delete;
    TWLLoadingDataConnect& operator=(const TWLLoadingDataConnect&) = delete;

private:
    void startGuestLogin();
    void startSocialLogin();
    // The offline login itself (offline mode on, the device's offline player).
    void loginOffline();
    void requestServerData();
    void onRequestDone();
    void setResult(int number);

    int m_state = 0;
    // The social-network login this connect made; not owned once the social
    // manager has made the player from it.
    VRKFacebookLoginData* m_socialLoginData = nullptr;
    // Held until handed to the social manager: a failed login's data stays
    // here and goes with the connect.
    std::unique_ptr<VRKFacebookLoginData> m_unclaimedSocialLoginData;
    TWLLoadingDataConnectDelegate* m_delegate = nullptr;
    int m_pendingRequests = 0;
    bool m_fromTitle = false;
    bool m_offlineChosen = false;
};

}  // namespace VRKLibrary
