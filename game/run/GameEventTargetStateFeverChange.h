#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The change into fever: the course stands still for a second, the fever music.
class GameEventTargetStateFeverChange : public VRKState {
public:
    static constexpr int kStateId = 4;
    static constexpr float kStillTime = 1.0f;

    // The one instance every run shares.
    static GameEventTargetStateFeverChange* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    GameEventTargetStateFeverChange();
};

}  // namespace VRKLibrary
