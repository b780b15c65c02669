#pragma once

#include <optional>

#include "game/run/TWLRunAccountHooks.h"

namespace VRKLibrary {

// The player as a run reads and changes it: the social manager's own user,
// its place in the ranking and, for a guest, the dummy friends that follow
// its rank. Registered with TWLMainGamePlayDataManager::setAccountHooks at
// launch.
class TWLPlayerRunHooks : public TWLRunAccountHooks {
public:
    std::optional<TWLRunPlayer> getMe() override;
    void setCurrentScore(int score) override;
    int sortAndGetMyRank() override;
    void updateDummyFriends() override;
    void addCoins(int coins) override;
    void addGems(int gems) override;
    void addExp(int exp) override;
    void setLevel(int level) override;
    bool isLocalMode() override;
    // The social network's score entry of the player.
    void postScore(int score) override;
    void onRunStart() override;
    void onRunFinished() override;
};

}  // namespace VRKLibrary
