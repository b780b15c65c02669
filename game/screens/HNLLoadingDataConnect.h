#pragma once

#include <memory>

#include "game/account/VRKSocialLoginDelegate.h"
#include "game/net/TWLFileDownloadManagerDelegate.h"
#include "game/net/TWLNoticeServerManagerDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class HNLLoadingDataConnectDelegate;
class VRKSocialLoginData;

// The other edition's start-up connect, after its messenger login: the
// notice check, the data-file downloads, the platform's user info and
// friends, the player's record ("member/initMember.vq") and then the server
// time, the friends and the owned items. Every step and one result go to its
// delegate. A plain object: its creator deletes it. Main thread only.
class HNLLoadingDataConnect : public VRKSocialLoginDelegate,
                              public VRKHttpResponseInterface,
                              public TWLNoticeServerManagerDelegate,
                              public TWLFileDownloadManagerDelegate {
public:
    static constexpr int kStepStarted = 0;
    static constexpr int kStepNotices = 1;
    static constexpr int kStepDownloads = 2;
    static constexpr int kStepUserInfo = 3;
    static constexpr int kStepRecord = 4;
    static constexpr int kStepServerData = 5;
    static constexpr int kResultServerState = 6;
    static constexpr int kResultDone = 7;
    static constexpr int kResultFailed = 8;

    HNLLoadingDataConnect();
    // Detaches from the login data and withdraws from every pending request,
    // notice check and download pass.
    ~HNLLoadingDataConnect() override;

    // The login data goes to the social manager once the platform has given
    // the user's info (the player is made from it); until then the connect
    // holds it. The third value is not used.
    void start(std::unique_ptr<VRKSocialLoginData> loginData, HNLLoadingDataConnectDelegate* delegate, int unused);

    void onSocialLogin(int) override {}
    // The platform's user info and friends: 1 failed.
    void onSocialUserInfo(int result) override;
    // Always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    void onNoticeCheckFinished(bool blocked) override;
    void onFileDownloadFinished() override;

    int getState() const { return m_state; }
    VRKSocialLoginData* getLoginData() const { return m_loginData; }
    bool isFriendsDone() const { return m_friendsDone; }

    HNLLoadingDataConnect(const HNLLoadingDataConnect&) = delete;
    HNLLoadingDataConnect& operator=(const HNLLoadingDataConnect&) = delete;

private:
    void requestServerData();
    void requestFriends();
    void setResult(int number);

    VRKSocialLoginData* m_loginData = nullptr;
    // Held until the social manager takes it.
    std::unique_ptr<VRKSocialLoginData> m_unclaimedLoginData;
    HNLLoadingDataConnectDelegate* m_delegate = nullptr;
    int m_state = 0;
    bool m_timeDone = false;
    bool m_friendsDone = false;
    bool m_stuffDone = false;
    bool m_cashDone = false;
    bool m_inventoryDone = false;
};

}  // namespace VRKLibrary
