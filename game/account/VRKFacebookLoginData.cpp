/*
 * Drives the player's login through the connector facade. Login makes this object the connector's
 * listener, then either asks for the player's data on an open session or opens the login. The
 * session code that comes back either starts the data request or reports failure. Once the data
 * arrives, the token, id and name are copied and success is reported.
 */
#include "game/account/VRKFacebookLoginData.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKSocialLoginDelegate.h"

namespace VRKLibrary {

bool VRKFacebookLoginData::isSessionOpen() {
    return facebookConnectIsSessionOpen();
}

void VRKFacebookLoginData::login() {
    // Set before either request, so that request's answer is owed to this object.
    facebookConnectSetDelegate(this);
    if (facebookConnectIsSessionOpen()) {
        facebookConnectRequestUserData();
    } else {
        facebookConnectLogin();
    }
}

void VRKFacebookLoginData::logout() {
    facebookConnectLogout();
}

void VRKFacebookLoginData::applyMemberInfo(engine::GEDictionary* memberInfo) {
    if (memberInfo == nullptr) {
        return;
    }
    // A missing key or a non-text value leaves the id as it was.
    if (auto* socialId = dynamic_cast<engine::GEString*>(memberInfo->objectForKey(kMemberSocialIdKey))) {
        m_socialUserId = socialId->getCString();
    }
}

void VRKFacebookLoginData::onSessionStateChanged(int code) {
    switch (code) {
        case VRKFacebookConnect::kCodeOpen:
            facebookConnectRequestUserData();
            break;
        case VRKFacebookConnect::kCodeNotOpen:
            if (getListener() != nullptr) {
                getListener()->onSocialLogin(VRKSocialLoginDelegate::kLoginFailed);
            }
            break;
        case kCodeRefused:
            if (getListener() != nullptr) {
                getListener()->onSocialLogin(VRKSocialLoginDelegate::kLoginRefused);
            }
            break;
        default:
            // Logged out, or a login without a session: nothing to tell.
            break;
    }
}

void VRKFacebookLoginData::onUserDataLoaded() {
    m_accessToken = facebookConnectAccessToken();
    m_socialUserId = facebookConnectUserId();
    m_socialUserName = facebookConnectUserName();
    // The social name also becomes the login data's user name, copied by setUserName.
    setUserName(m_socialUserName.c_str());
    if (getListener() != nullptr) {
        getListener()->onSocialLogin(VRKSocialLoginDelegate::kLoginDone);
    }
}

}  // namespace VRKLibrary
