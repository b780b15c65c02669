#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The short start of a run: plain floor, input locked, the main music.
class GameEventTargetStateGameStart : public VRKState {
public:
    static constexpr int kStateId = 0;
    static constexpr float kStartTime = 0.5f;
    // A timer that has fired waits here.
    static constexpr float kFired = 9999.0f;

    // The one instance every run shares.
    static GameEventTargetStateGameStart* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    float remaining = 0.0f;

private:
    GameEventTargetStateGameStart();
};

}  // namespace VRKLibrary
