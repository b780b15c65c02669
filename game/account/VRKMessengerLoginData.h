#pragma once

#include <string>

#include "game/account/VRKMessengerDelegate.h"
#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

// A messenger-platform account (type 7), the other edition's login. The
// platform answers through the delegate part: a login result, the user's
// record and the two friend lists (all friends, then those who play); the
// login data keeps pointers to the platform's records and tells its
// listener. It registers with the platform when made.
class VRKMessengerLoginData : public VRKSocialLoginData, public VRKMessengerDelegate {
public:
    static constexpr const char* kWrongDataNickname = "Wrong data.";

    VRKMessengerLoginData();
    // Withdraws from the platform, which would otherwise tell a freed listener.
    ~VRKMessengerLoginData() override;

    // At once done when the platform has a user logged in; otherwise the
    // platform's login, answered through onLoginResult.
    void login() override;
    void applyMemberInfo(engine::GEDictionary*) override {}
    void logout() override;
    // The user's record, then the friend lists.
    void requestUserInfo() override;
    std::string& getSocialId() override { return m_socialId; }

    void onLoginResult(int result) override;
    void onLogoutResult(int result) override;
    void onUnregisterResult(int) override {}
    void onUserInfo(const MessengerUser* user) override;
    void onFriends(const MessengerFriendList* allFriends, const MessengerFriendList* gameFriends) override;
    void onMessageSent(int) override {}

    // The record's id, nickname and picture; without a record the nickname
    // says the data was wrong and the picture is cleared (the id stays).
    void applyUserInfo(const MessengerUser* user);
    // The friend who plays the game with that id; null when there is none
    // (or no list yet).
    const MessengerUser* findFriend(const std::string& id) const;

    const std::string& getNickname() const { return m_nickname; }
    const std::string& getProfileImageUrl() const { return m_profileImageUrl; }
    const MessengerUser* getUserRecord() const { return m_userRecord; }
    const MessengerFriendList* getAllFriends() const { return m_allFriends; }
    const MessengerFriendList* getGameFriends() const { return m_gameFriends; }

private:
    std::string m_socialId;
    std::string m_nickname;
    std::string m_profileImageUrl;
    const MessengerUser* m_userRecord = nullptr;
    const MessengerFriendList* m_allFriends = nullptr;
    const MessengerFriendList* m_gameFriends = nullptr;
};

}  // namespace VRKLibrary
