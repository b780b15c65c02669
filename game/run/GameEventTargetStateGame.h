#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Normal play.
class GameEventTargetStateGame : public VRKState {
public:
    static constexpr int kStateId = 1;

    // The one instance every run shares.
    static GameEventTargetStateGame* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    GameEventTargetStateGame();
};

}  // namespace VRKLibrary
