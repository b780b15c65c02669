#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// One friend of the stand-in social network's player.
struct SocialNetworkFriend {
    std::string id;
    std::string name;
    // The friend plays the game.
    bool installed = false;
    // The hardware names of the friend's devices ("iPhone", "iPad", ...).
    std::vector<std::string> devices;
};

// What the local social network knows: the player's fake identity, the
// friends, the app requests waiting for the player and the player's posted
// score. It is the file "SocialNetwork.json" in the data home, ours to write
// by hand:
//   {"me": {"id": "100000000000001", "name": "Player"},
//    "friends": [{"id": "100000000000002", "name": "Ann", "installed": true,
//                 "devices": ["iPhone"]}],
//    "appRequests": ["500000000000001"],
//    "score": 0, "publishAllowed": true}
// Every member may be left out. With "publishAllowed" false the player
// declines the permission to publish at every login. Ids are 1 to 64 letters, digits, '_', '.'
// or '-' (they become graph paths); names are at most 256 bytes of UTF-8.
class SocialNetworkData {
public:
    static constexpr const char* kDefaultUserId = "100000000000001";
    static constexpr const char* kDefaultUserName = "Player";
    static constexpr std::size_t kMaxIdLength = 64;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr std::size_t kMaxFriends = 5000;

    // Reads the file's text into data (which starts from the defaults). False,
    // with the reason in error, when the text is not such a file; entries
    // that are not well formed are left out and each is told in warnings.
    static bool parse(const std::string& text, SocialNetworkData& data, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
    static bool isValidId(const std::string& id);

    // The file's text for this data, which parse reads back the same.
    std::string toJson() const;

    std::string userId = kDefaultUserId;
    std::string userName = kDefaultUserName;
    std::vector<SocialNetworkFriend> friends;
    std::vector<std::string> appRequests;
    int score = 0;
    bool publishAllowed = true;
};

}  // namespace VRKLibrary
