#pragma once

#include <cstdint>
#include <memory>

#include "game/account/VRKSocialLoginDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class TWLGuestMigrationDataConnectDelegate;
class TWLSocialUser;
class VRKFacebookLoginData;

// A guest's move to the social network: the social-network login, the
// server's check whether that account already has a game account, the move
// of the chosen account (the other one is retired) and the chosen account
// stored as the device's local record. The screen that runs it lets the
// player choose when both accounts hold progress. Main thread only.
class TWLGuestMigrationDataConnect : public VRKHttpResponseInterface, public VRKSocialLoginDelegate {
public:
    static constexpr int kStateLogin = 1;
    static constexpr int kStateCheck = 2;
    static constexpr int kStateConflict = 3;
    static constexpr int kStateMigration = 4;
    static constexpr int kStateDone = 5;
    static constexpr int kStateStopped = 6;
    static constexpr char kSocialTypeFacebook[] = "F";
    // What a new guest account holds: such a guest has nothing to lose.
    static constexpr std::int32_t kNewGuestCoins = 20000;
    static constexpr std::int32_t kNewGuestGems = 30;

    TWLGuestMigrationDataConnect();
    ~TWLGuestMigrationDataConnect() override;

    void start(TWLGuestMigrationDataConnectDelegate* delegate);
    void requestMigrationCheck();
    // Moves the account useServerAccount names.
    void requestMigration();
    void setState(int state);
    // Its screen went: answers that still come are dropped and nothing more is sent.
    void detachDelegate() {
        m_pDelegate = nullptr;
        m_detached = true;
    }

    bool onHttpResponse(VRKHttpRequest* request) override;
    void onSocialLogin(int result) override;

    int getState() const { return m_state; }
    // The social-network account's game account; null when it has none.
    TWLSocialUser* getServerUser() const { return m_serverUser.get(); }
    bool useServerAccount = false;

    TWLGuestMigrationDataConnect(const TWLGuestMigrationDataConnect&) = delete;
    TWLGuestMigrationDataConnect& operator=(const TWLGuestMigrationDataConnect&) = delete;

private:
    void onMigrationCheckAnswer(VRKHttpRequest* request);
    void onMigrationAnswer(VRKHttpRequest* request);

    std::int32_t m_state = 0;
    std::unique_ptr<VRKFacebookLoginData> m_socialLoginData;
    TWLGuestMigrationDataConnectDelegate* m_pDelegate = nullptr;
    std::int32_t m_targetLoginType = 0;
    std::unique_ptr<TWLSocialUser> m_serverUser;
    bool m_detached = false;
};

}  // namespace VRKLibrary
