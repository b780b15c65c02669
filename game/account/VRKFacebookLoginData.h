#pragma once

#include <string>

#include "game/account/VRKFacebookDelegate.h"
#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

// A social-network account (type 6). The player's logs in through the
// connector: an open session asks for the player's data at once, a closed
// one opens the login first; the listener hears 0 once the data is in, 1
// when the login or the data failed. A friend's only carries the friend's
// social-network id. The access token stays in memory and is never printed.
class VRKFacebookLoginData : public VRKSocialLoginData, public VRKFacebookDelegate {
public:
    static constexpr const char* kMemberSocialIdKey = "memberFbUid";
    // A refused login. This platform's connector tells refusals as failed
    // logins (2) and never sends it.
    static constexpr int kCodeRefused = 3;

    VRKFacebookLoginData() : VRKSocialLoginData(kLoginTypeFacebook) {}
    // The connector's listener slot is left by the delegate part.
    ~VRKFacebookLoginData() override = default;

    static bool isSessionOpen();

    void login() override;
    // A text under "memberFbUid" becomes the social user id.
    void applyMemberInfo(engine::GEDictionary* memberInfo) override;
    void logout() override;
    std::string& getSocialId() override { return m_socialUserId; }

    void onSessionStateChanged(int code) override;
    void onUserDataLoaded() override;

    const std::string& getAccessToken() const { return m_accessToken; }
    const std::string& getSocialUserId() const { return m_socialUserId; }
    const std::string& getSocialUserName() const { return m_socialUserName; }
    void setSocialUserId(const std::string& socialUserId) { m_socialUserId = socialUserId; }

private:
    std::string m_accessToken;
    std::string m_socialUserId;
    std::string m_socialUserName;
};

}  // namespace VRKLibrary
