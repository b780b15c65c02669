#pragma once

#include <memory>
#include <string>

#include "game/account/VRKSocialLoginDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELayer;
namespace extension {
class GEControlButton;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

class VRKFacebookLoginData;

// ScreenId::kTestLobby, a bare lobby to try the social-network login: the
// player's record, the friends as text lines, and buttons to log in and out,
// refresh the friends and start a run. It polls the social manager each step.
class T_LobbyEventTarget : public SceneBoundNode<VRKEventTarget>,
                           public VRKSocialLoginDelegate {
public:
    static constexpr char kLayoutFile[] = "t_geb_lobby_ui.gebi";
    static constexpr char kInterstitialLocation[] = "tallowmere2";
    static constexpr int kEndRuleEnergy = 3;

    T_LobbyEventTarget();
    ~T_LobbyEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void onFixedUpdate(float dt) override;

    void onSocialLogin(int result) override;

    void beginBusy();
    void endBusy();
    void loadLayout();
    void updateLoginState();
    void showUserInfo();
    void showFriendList();
    void refreshUserInfo();
    void checkUserInfoArrived();
    void checkFriendsArrived();
    void socialLogin();
    void socialLogout();
    void refreshFriends();
    void startRun();

    int getBusyCount() const { return m_busyCount; }
    bool isWaitingForUser() const { return m_waitingForUser; }
    bool isFriendsPending() const { return m_friendsPending; }
    engine::GENode* getFriendListLayer() const { return m_friendListLayer; }

    engine::GENode* root = nullptr;
    engine::extension::GEControlButton* m_pGEControlFacebookLoginButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlFacebookLogoutButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlRefreshFriendsButton = nullptr;
    engine::GENode* m_pGELabelUserNickName = nullptr;
    engine::GENode* m_pGELabelUserCurHighScore = nullptr;
    engine::GENode* m_pGELabelUserLevel = nullptr;
    engine::GENode* m_pGELabelUserExp = nullptr;
    engine::GENode* m_pGELabelUserGold = nullptr;
    engine::GENode* m_pGELabelUserSilver = nullptr;
    engine::GENode* m_pGELabelUserHeartCount = nullptr;
    engine::GENode* m_pGELabelUserHeartTime = nullptr;
    engine::GENode* m_pGELabelUserMailCount = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void actionFacebookLoginClick(engine::GEObject* sender, unsigned int event);
    void actionFacebookLogoutClick(engine::GEObject* sender, unsigned int event);
    void actionRefreshFriendsButtonClick(engine::GEObject* sender, unsigned int event);
    void actionPlayButtonClick(engine::GEObject* sender, unsigned int event);
    // The login data this screen made, while it is still the player's.
    VRKFacebookLoginData* currentLoginData() const;

    std::string m_shownNickName;
    int m_busyCount = 0;
    bool m_waitingForUser = false;
    bool m_friendsPending = false;
    // Held here until the login hands it to the player's user; then only pointed at.
    std::unique_ptr<VRKFacebookLoginData> m_pendingLoginData;
    VRKFacebookLoginData* m_loginData = nullptr;
    engine::GELayer* m_friendListLayer = nullptr;
};

}  // namespace VRKLibrary
