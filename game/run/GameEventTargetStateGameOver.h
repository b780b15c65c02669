#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The fade after the run is over: the music fades for 2 s, then the run ends.
class GameEventTargetStateGameOver : public VRKState {
public:
    static constexpr int kStateId = 2;
    static constexpr float kFadeTime = 2.0f;
    // A timer that has fired waits here.
    static constexpr float kFired = 9999.0f;

    // The one instance every run shares.
    static GameEventTargetStateGameOver* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;
    // The tutorial touch screen is showing: the run waits for it.
    virtual bool isWaitingForTutorial();

    float total = 0.0f;
    float remaining = 0.0f;
    float volumeAtEntry = 0.0f;

private:
    GameEventTargetStateGameOver();
};

}  // namespace VRKLibrary
