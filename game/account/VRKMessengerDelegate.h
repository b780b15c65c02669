#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// A user of the messenger platform as its SDK describes one; the game reads
// the id, the nickname and the profile image, the developer screens also the
// hashed id.
struct MessengerUser {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string hashedId;
};

using MessengerFriendList = std::vector<MessengerUser>;

// The game-side listener of the messenger platform. Its answers arrive on the
// main thread; records and lists are the platform's (not owned) and may be
// absent.
class VRKMessengerDelegate {
public:
    static constexpr int kResultSuccess = 1;

    virtual ~VRKMessengerDelegate() = default;

    virtual void onLoginResult(int result) = 0;
    virtual void onLogoutResult(int result) = 0;
    virtual void onUnregisterResult(int result) = 0;
    virtual void onUserInfo(const MessengerUser* user) = 0;
    // All the user's friends, then the friends who play the game.
    virtual void onFriends(const MessengerFriendList* allFriends, const MessengerFriendList* gameFriends) = 0;
    virtual void onMessageSent(int result) = 0;
};

}  // namespace VRKLibrary
