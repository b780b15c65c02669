#pragma once

#include "game/net/GameServerListener.h"

namespace VRKLibrary {

// The game's reactions to the network layer: a failed purchase request
// reaches the shop's purchase flow, and the offline server records the run's
// final score. Registered at launch by installGameHooks.
class GameServerReactions : public GameServerListener {
public:
    void onRequestFailed(TWLHttpRequest* request) override;
    int getFinalScore() override;
};

}  // namespace VRKLibrary
