#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Fever play.
class GameEventTargetStateFever : public VRKState {
public:
    static constexpr int kStateId = 5;

    // The one instance every run shares.
    static GameEventTargetStateFever* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    GameEventTargetStateFever();
};

}  // namespace VRKLibrary
