#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The end of fever: the fever music fades out, the course is hidden.
class GameEventTargetStateFeverEnd : public VRKState {
public:
    static constexpr int kStateId = 6;
    static constexpr float kFadeTime = 2.0f;
    // A timer that has fired waits here.
    static constexpr float kFired = 9999.0f;

    // The one instance every run shares.
    static GameEventTargetStateFeverEnd* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    float total = 0.0f;
    float remaining = 0.0f;
    float volumeAtEntry = 0.0f;

private:
    GameEventTargetStateFeverEnd();
};

}  // namespace VRKLibrary
