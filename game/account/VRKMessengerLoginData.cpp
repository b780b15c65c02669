/*
 * Bridges the messenger platform's callbacks to the social-login listener. On construction it
 * registers with the platform, and it withdraws on destruction. A login either reports done at
 * once or waits for onLoginResult. A user-info request chains the record into a friend request,
 * and both outcomes reach the listener through onSocialUserInfo. The record and lists are kept as
 * pointers into the platform's data and are dropped after a successful logout.
 */
#include "game/account/VRKMessengerLoginData.h"

#include "game/account/MessengerPlatform.h"
#include "game/account/VRKSocialLoginDelegate.h"

namespace VRKLibrary {

VRKMessengerLoginData::VRKMessengerLoginData() : VRKSocialLoginData(kLoginTypeMessenger) {
    messengerAddDelegate(this);
}

VRKMessengerLoginData::~VRKMessengerLoginData() {
    messengerRemoveDelegate(this);
}

void VRKMessengerLoginData::login() {
    if (messengerIsLoggedIn()) {
        if (VRKSocialLoginDelegate* listener = getListener()) {
            listener->onSocialLogin(VRKSocialLoginDelegate::kLoginDone);
        }
        return;
    }
    messengerLogin();
}

void VRKMessengerLoginData::logout() {
    messengerLogout();
}

void VRKMessengerLoginData::requestUserInfo() {
    messengerRequestUserInfo();
}

void VRKMessengerLoginData::onLoginResult(int result) {
    if (VRKSocialLoginDelegate* listener = getListener()) {
        listener->onSocialLogin(result == kResultSuccess ? VRKSocialLoginDelegate::kLoginDone
                                                         : VRKSocialLoginDelegate::kLoginFailed);
    }
}

void VRKMessengerLoginData::onLogoutResult(int result) {
    // Only a successful logout drops the stored pointers; the listener hears 0 for success, 1
    // otherwise.
    const bool done = result == kResultSuccess;
    if (done) {
        m_userRecord = nullptr;
        m_allFriends = nullptr;
        m_gameFriends = nullptr;
    }
    if (VRKSocialLoginDelegate* listener = getListener()) {
        listener->onSocialLogout(done ? 0 : 1);
    }
}

void VRKMessengerLoginData::onUserInfo(const MessengerUser* user) {
    if (user == nullptr) {
        // Missing record: the nickname marks wrong data, no friend request follows, and the
        // listener hears 1.
        applyUserInfo(nullptr);
        if (VRKSocialLoginDelegate* listener = getListener()) {
            listener->onSocialUserInfo(1);
        }
        return;
    }
    applyUserInfo(user);
    // The friend answer, not the record, tells the listener the outcome.
    messengerRequestFriends();
}

void VRKMessengerLoginData::onFriends(const MessengerFriendList* allFriends, const MessengerFriendList* gameFriends) {
    // Lists are taken only as a pair; if either is missing, the earlier pointers stay and 1 is
    // reported.
    const bool both = allFriends != nullptr && gameFriends != nullptr;
    if (both) {
        m_allFriends = allFriends;
        m_gameFriends = gameFriends;
    }
    if (VRKSocialLoginDelegate* listener = getListener()) {
        listener->onSocialUserInfo(both ? 0 : 1);
    }
}

void VRKMessengerLoginData::applyUserInfo(const MessengerUser* user) {
    m_userRecord = user;
    if (user == nullptr) {
        m_nickname = kWrongDataNickname;
        m_profileImageUrl.clear();
        return;
    }
    m_socialId = user->userId;
    m_nickname = user->nickname;
    m_profileImageUrl = user->profileImageUrl;
}

const MessengerUser* VRKMessengerLoginData::findFriend(const std::string& id) const {
    // No game-friend list yet, or none since a logout: no match.
    if (m_gameFriends == nullptr) {
        return nullptr;
    }
    // Returns the first match in list order.
    for (const MessengerUser& user : *m_gameFriends) {
        if (user.userId == id) {
            return &user;
        }
    }
    return nullptr;
}

}  // namespace VRKLibrary
