#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Getting up again: the crash picture for a second, then back to running, immortal.
class CharacterStateRevive : public VRKState {
public:
    static constexpr int kStateId = 11;

    // The one instance every runner shares.
    static CharacterStateRevive* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;
    virtual void onFirstPhaseEnd(VRKStateMain* owner);
    virtual void onSecondPhaseEnd(VRKStateMain* owner);

    static constexpr float kFirstPhaseTime = 1.0f;
    static constexpr float kSecondPhaseTime = 0.5f;
    static constexpr float kTimerOff = -1.0f;

    // Seconds left of each phase; kTimerOff when the phase is not running.
    float firstTimer = kTimerOff;
    float secondTimer = kTimerOff;

private:
    CharacterStateRevive();
};

}  // namespace VRKLibrary
