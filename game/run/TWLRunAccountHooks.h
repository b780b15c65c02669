#pragma once

#include <optional>
#include <string>

namespace VRKLibrary {

// The player as a run sees it.
struct TWLRunPlayer {
    int level = 1;
    int exp = 0;
    // Position (from 0) in the friends' ranking, best first.
    int rank = 0;
    int currentScore = 0;
    // The login kind (5 guest, 6 the social network; 0 without login data).
    int loginType = 0;
    std::string socialId;
    // The choices the player made last, which the next run starts with.
    int lastUsedCharacterSeq = 1;
    int lastUsedPetSeq = 101;
    int lastUsedMagicItemSeq[3] = {0, 0, 0};
};

// What the play data needs of the player's account: TWLPlayerRunHooks
// answers from the account below, registered with
// TWLMainGamePlayDataManager::setAccountHooks at launch; tests put a scripted
// player in its place. Until then nobody is logged in and the changes go
// nowhere.
class TWLRunAccountHooks {
public:
    static constexpr int kLoginTypeGuest = 5;
    static constexpr int kLoginTypeSocialNetwork = 6;

    virtual ~TWLRunAccountHooks() = default;

    // The player; empty when nobody is logged in.
    virtual std::optional<TWLRunPlayer> getMe();
    // A new best score of the player.
    virtual void setCurrentScore(int score);
    // Sorts the ranking again and gives the player's place (from 0).
    virtual int sortAndGetMyRank();
    // A guest's place changed: the made-up friends follow.
    virtual void updateDummyFriends();
    virtual void addCoins(int coins);
    virtual void addGems(int gems);
    virtual void addExp(int exp);
    virtual void setLevel(int level);
    // Posts the score to the social network.
    virtual void postScore(int score);
    // The social manager keeps the player on this device only.
    virtual bool isLocalMode();
    // A run is being built: the made-up friends take their place for it.
    virtual void onRunStart();
    // The run's play data is final: the result goes to the game server.
    virtual void onRunFinished();
};

}  // namespace VRKLibrary
