#pragma once

#include <string>

#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/VRKChartBoostDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/net/VRKTimeManagerDelegate.h"

namespace engine {
class GELabelTTF;
class GEMenu;
class GEMenuItemFont;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kSocialNetworkTest: tries the platform services by hand: the
// social-network connector, the interstitial and analytics glue, the clock's
// delegate list and the two catalogue requests; it opens the popup test on
// demand and shows the number that popup drew when it closes.
class T_FacebookEventTarget : public BlankET,
                              public VRKFacebookDelegate,
                              public engine::VRKChartBoostDelegate,
                              public VRKTimeManagerDelegate,
                              public VRKHttpResponseInterface {
public:
    static constexpr char kInterstitialLocation[] = "tallowmere2";
    static constexpr char kFeedLink[] = "https://www.example.com/";
    static constexpr char kFeedPicture[] = "https://www.example.com/sample.png";
    static constexpr char kFeedTestUserId[] = "100000000000001";

    T_FacebookEventTarget();
    ~T_FacebookEventTarget() override;

    void onTargetPopped(VRKEventTarget* popped) override;
    void buildUI() override;
    void releaseUI() override;
    void touchesBegan(engine::GESet*, void*) override {}

    void onSessionStateChanged(int state) override;
    void onUserDataLoaded() override;
    void onInterstitialClosed(const std::string&) override {}
    void onInterstitialClicked(const std::string&) override {}
    void onTimeTick(float) override {}
    bool onHttpResponse(VRKHttpRequest* request) override;

    // The token as the screen may show it: its last four characters only.
    static std::string maskedToken(const std::string& token);

    int getPendingAnswers() const { return m_pendingAnswers; }

    engine::GEMenu* m_menuA = nullptr;
    engine::GEMenu* m_menuB = nullptr;
    engine::GEMenuItemFont* m_loginItem = nullptr;
    engine::GEMenuItemFont* m_logoutItem = nullptr;
    engine::GELabelTTF* m_userIdLabel = nullptr;
    engine::GELabelTTF* m_userNameLabel = nullptr;
    engine::GELabelTTF* m_accessTokenLabel = nullptr;
    engine::GELabelTTF* m_poppedValueLabel = nullptr;

    void actionTitleScene(engine::GEObject* sender);
    void actionChartBoost(engine::GEObject* sender);
    void actionFlurry(engine::GEObject* sender);
    void actionRequest(engine::GEObject* sender);
    void actionGraphApi(engine::GEObject* sender);
    void actionFeedToMe(engine::GEObject* sender);
    void actionFeedToOther(engine::GEObject* sender);
    void actionLogin(engine::GEObject* sender);
    void actionLogout(engine::GEObject* sender);

private:
    void showLoggedIn(bool loggedIn);
    void showToken();
    void releaseItems();

    int m_pendingAnswers = 0;
};

}  // namespace VRKLibrary
