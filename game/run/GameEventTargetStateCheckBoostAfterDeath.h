#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The window after the runner goes down in which a revive may bring it back.
class GameEventTargetStateCheckBoostAfterDeath : public VRKState {
public:
    static constexpr int kStateId = 3;
    static constexpr float kWindowTime = 3.0f;
    static constexpr float kReviveDelay = 1.0f;
    // A timer that has fired waits here.
    static constexpr float kFired = 9999.0f;

    // The one instance every run shares.
    static GameEventTargetStateCheckBoostAfterDeath* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    float total = 0.0f;
    float remaining = 0.0f;

private:
    GameEventTargetStateCheckBoostAfterDeath();
};

}  // namespace VRKLibrary
